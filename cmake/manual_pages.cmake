# A program's manual page, written in mdoc: installed, compressed as Debian
# installs pages, into the man folder of its section, and checked by
# `mandoc -T lint`, which must find nothing to say.

find_program(GZIP_PROGRAM gzip)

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
    # mandoc -T lint writes its messages on standard output.
    add_test(NAME ${name}_manual_page_lint COMMAND ${MANDOC_PROGRAM} -T lint ${source})
    set_tests_properties(${name}_manual_page_lint PROPERTIES FAIL_REGULAR_EXPRESSION ".")
  endif()
endfunction()
