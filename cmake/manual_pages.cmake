# SPDX-License-Identifier: MIT
# A program's manual page, written in mdoc: installed, compressed as Debian
# installs pages, into the man folder of its section, and checked by
# `mandoc -T lint`, which must find nothing to say, and whose references
# must be the project's own pages (see lint_manual_page.cmake).

find_program(GZIP_PROGRAM gzip)

# Installs `source` into `destination` compressed as Debian compresses its
# documentation (gzip -9 -n: no name, no time), as `output`, which the
# target `target` builds; only where GZIP_PROGRAM is found.
function(install_compressed source output destination target)
  get_filename_component(folder ${output} DIRECTORY)
  get_filename_component(file ${source} NAME)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${file}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
  install(FILES ${output} DESTINATION ${destination})
endfunction()

# The pages of the project, as SEE ALSO names them.
set(project_manual_pages "fraccount 1;timewords 1;unitfrac 1;reversi 6")

function(add_manual_page page)
  get_filename_component(name ${page} NAME_WE)
  get_filename_component(extension ${page} LAST_EXT)
  string(SUBSTRING "${extension}" 1 -1 section)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${page})
  set(destination ${CMAKE_INSTALL_MANDIR}/man${section})

  if(GZIP_PROGRAM)
    install_compressed(${source} ${PROJECT_BINARY_DIR}/man/${page}.gz ${destination} ${name}_manual_page)
  else()
    install(FILES ${source} DESTINATION ${destination})
  endif()

  if(BUILD_MANUAL_TESTS)
    add_test(NAME ${name}_manual_page_lint
      COMMAND ${CMAKE_COMMAND} -D MANDOC=${MANDOC_PROGRAM} -D PAGE=${source} "-D OWN_PAGES=${project_manual_pages}"
              -D COPY_FOLDER=${CMAKE_CURRENT_BINARY_DIR}/page_lint -P ${PROJECT_SOURCE_DIR}/cmake/lint_manual_page.cmake)
    same_in_every_preset(${name}_manual_page_lint)
  endif()
endfunction()
