# The targets of one folder: its headers, its library, its program, its tests
# and benchmarks.
#
# A header is included by its folder's path: below runtime/ for the run-time
# layer (`console/console.h`, `real6/real6.h`), below the project root for
# everything else (`unitfrac/fast_search.h`, `tests/support/pty_session.h`).
# Other folders reach only the headers that a library names as public; the
# rest of a folder's headers are reached by the folder's own targets and by
# whatever links `<folder>_internal` (its tests and benchmarks, the fuzz
# targets). Both go through forwarding headers in the build tree, one folder
# of them per target, so that no include path holds a source folder and with
# it every header there.

# The path by which the current folder's headers are included.
function(folder_include_path out)
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^runtime/" "" path "${path}")
  set(${out} ${path} PARENT_SCOPE)
endfunction()

# The name of the current folder's `<folder>_internal` target.
function(folder_internal_target out)
  folder_include_path(path)
  string(REPLACE "/" "_" name "${path}")
  set(${out} ${name}_internal PARENT_SCOPE)
endfunction()

# Makes `headers` (paths below the current source folder) reachable, with the
# folder's include path, to what links `target` (by `scope`).
function(forward_headers target scope)
  folder_include_path(path)
  set(root ${PROJECT_BINARY_DIR}/headers/${target})
  foreach(header IN LISTS ARGN)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    file(CONFIGURE OUTPUT ${root}/${path}/${header}
         CONTENT "// Made by the build: forwards to the source tree.\n#include \"@source@\"\n" @ONLY)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# `<folder>_internal`: every header of the current folder and its subfolders.
function(add_folder_headers)
  folder_internal_target(internal)
  if(TARGET ${internal})
    return()
  endif()
  add_library(${internal} INTERFACE)
  file(GLOB_RECURSE headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS *.h)
  forward_headers(${internal} INTERFACE ${headers})
endfunction()

# A folder's library: add_folder_library(name [PUBLIC_HEADERS header...] SOURCES source...).
# Its sources see the whole folder; what links it sees only its public headers.
function(add_folder_library name)
  cmake_parse_arguments(PARSE_ARGV 1 LIBRARY "" "" "PUBLIC_HEADERS;SOURCES")
  add_library(${name} STATIC ${LIBRARY_SOURCES})
  add_folder_headers()
  folder_internal_target(internal)
  target_link_libraries(${name} PRIVATE ${internal} compiler_warnings)
  if(LIBRARY_PUBLIC_HEADERS)
    forward_headers(${name} PUBLIC ${LIBRARY_PUBLIC_HEADERS})
  endif()
endfunction()

# A header-only library: add_header_library(name header...).
function(add_header_library name)
  add_library(${name} INTERFACE)
  forward_headers(${name} INTERFACE ${ARGN})
endfunction()

# Where games are installed, below the prefix: Debian keeps them apart from
# the other programs, in /usr/games.
set(INSTALL_GAMESDIR games CACHE PATH "Games (reversi), below the prefix")

# A program: the folder's thin main.cpp (its options, then its library),
# built into bin/ and installed, a GAME into INSTALL_GAMESDIR.
#   add_console_program(name library [GAME])
function(add_console_program name library)
  cmake_parse_arguments(PARSE_ARGV 2 PROGRAM "GAME" "" "")
  add_executable(${name} main.cpp)
  add_folder_headers()
  folder_internal_target(internal)
  target_link_libraries(${name} PRIVATE ${library} ${internal} command_line compiler_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  set(destination ${CMAKE_INSTALL_BINDIR})
  if(PROGRAM_GAME)
    set(destination ${INSTALL_GAMESDIR})
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${destination})
  # Where the install strips (as the package's does), the compiler's notes in
  # .comment go too, as Debian's own packages lose them.
  if(CMAKE_OBJCOPY)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/${name}\")
    endif()")
  endif()
endfunction()

# A folder's tests/ and bench/, where it has them and they can be built.
macro(add_tests_and_benchmarks)
  if(BUILD_UNIT_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
    add_subdirectory(tests)
  endif()
  if(BUILD_BENCHMARKS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench/CMakeLists.txt)
    add_subdirectory(bench)
  endif()
endmacro()

# A GoogleTest executable registered with CTest; its tables name their cases
# through tests/support/case_names.h.
function(add_unit_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock case_names compiler_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
endfunction()

# add_program_test(name PROGRAMS programs... SOURCES sources...): a
# GoogleTest executable that runs built programs through the end-to-end
# harness; each program's path is <PROGRAM>_PROGRAM, and each is built first.
function(add_program_test name)
  cmake_parse_arguments(PARSE_ARGV 1 TEST "" "" "PROGRAMS;SOURCES")
  add_unit_test(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE pty_session)
  foreach(program IN LISTS TEST_PROGRAMS)
    string(TOUPPER ${program} upper)
    target_compile_definitions(${name} PRIVATE ${upper}_PROGRAM="$<TARGET_FILE:${program}>")
  endforeach()
  add_dependencies(${name} ${TEST_PROGRAMS})
endfunction()

# The programs this configuration builds: SKIP_FOLDERS may leave some out.
function(built_programs out)
  set(programs "")
  foreach(program IN ITEMS unitfrac reversi timewords fraccount)
    if(TARGET ${program})
      list(APPEND programs ${program})
    endif()
  endforeach()
  set(${out} ${programs} PARENT_SCOPE)
endfunction()
