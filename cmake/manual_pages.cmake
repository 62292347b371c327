# SPDX-License-Identifier: MIT
# A program's manual page, written in mdoc: installed, compressed as Debian
# installs pages, into the man folder of its section, and checked by
# `mandoc -T lint`, which must find nothing to say but that the project's
# other pages are not installed.

find_program(GZIP_PROGRAM gzip)

# The pages of the project, as SEE ALSO names them.
set(project_manual_pages "fraccount 1;timewords 1;unitfrac 1;reversi 6")

function(add_manual_page page)
  get_filename_component(name ${page} NAME_WE)
  get_filename_component(extension ${page} LAST_EXT)
  string(SUBSTRING "${extension}" 1 -1 section)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${page})
  set(destination ${CMAKE_INSTALL_MANDIR}/man${section})

  if(GZIP_PROGRAM)
    set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
    add_custom_command(OUTPUT ${compressed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${compressed}
      DEPENDS ${source}
      COMMENT "Compressing the manual page ${page}"
      VERBATIM)
    add_custom_target(${name}_manual_page ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${destination})
  else()
    install(FILES ${source} DESTINATION ${destination})
  endif()

  if(BUILD_MANUAL_TESTS)
    add_test(NAME ${name}_manual_page_lint
      COMMAND ${CMAKE_COMMAND} -D MANDOC=${MANDOC_PROGRAM} -D PAGE=${source} "-D OWN_PAGES=${project_manual_pages}"
              -P ${PROJECT_SOURCE_DIR}/cmake/lint_manual_page.cmake)
  endif()
endfunction()
