# SPDX-License-Identifier: MIT
# The targets of one folder: its library, its program, its tests and
# benchmarks.
#
# A header is included by its folder's path: below runtime/ for the run-time
# layer (`console/console.h`, `real6/real6.h`), below the project root for
# everything else (`tests/support/pty_session.h`). These two source folders
# are the include path of every target, so an editor finds each header where
# it lies. A folder's public headers lie beside its sources; the rest lie in
# an `internal/` folder beside them (`console/internal/screen.h`,
# `unitfrac/internal/fast_search.h`), included only from the folder itself
# (its targets, tests and benchmarks), the fuzz targets and the exceptions
# that scripts/check_includes.sh names. That script checks the rule, as the
# include_rule test and in scripts/lint.sh.
include_directories(${PROJECT_SOURCE_DIR}/runtime ${PROJECT_SOURCE_DIR})

# A folder of the project, whose tests all carry its path as a label, so
# that `ctest -L unitfrac` runs every test of unitfrac/ and its subfolders.
# A folder takes the labels of the directory that adds it as it is added:
# the label is set around add_subdirectory only. GoogleTest's discovered
# tests take it from FOLDER_LABEL (add_unit_test).
macro(add_folder dir)
  set(FOLDER_LABEL ${dir})
  set_property(DIRECTORY PROPERTY LABELS ${dir})
  add_subdirectory(${dir})
  set_property(DIRECTORY PROPERTY LABELS "")
  unset(FOLDER_LABEL)
endmacro()

# A folder's library: add_folder_library(name SOURCES source...).
function(add_folder_library name)
  cmake_parse_arguments(PARSE_ARGV 1 LIBRARY "" "" "SOURCES")
  add_library(${name} STATIC ${LIBRARY_SOURCES})
  target_link_libraries(${name} PRIVATE compiler_warnings)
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
  target_link_libraries(${name} PRIVATE ${library} command_line compiler_warnings)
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
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock compiler_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES LABELS ${FOLDER_LABEL})
endfunction()

# add_program_test(name PROGRAMS programs... SOURCES sources...): a
# GoogleTest executable that runs built programs through the end-to-end
# harness; each program's path is <PROGRAM>_PROGRAM, and each is built first.
function(add_program_test name)
  cmake_parse_arguments(PARSE_ARGV 1 TEST "" "" "PROGRAMS;SOURCES")
  add_unit_test(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE end_to_end_harness)
  foreach(program IN LISTS TEST_PROGRAMS)
    string(TOUPPER ${program} upper)
    target_compile_definitions(${name} PRIVATE ${upper}_PROGRAM="$<TARGET_FILE:${program}>")
  endforeach()
  add_dependencies(${name} ${TEST_PROGRAMS})
endfunction()

set(PROGRAM_TARGETS unitfrac reversi timewords fraccount)

# The programs this configuration builds: SKIP_FOLDERS may leave some out.
function(built_programs out)
  set(programs "")
  foreach(program IN LISTS PROGRAM_TARGETS)
    if(TARGET ${program})
      list(APPEND programs ${program})
    endif()
  endforeach()
  set(${out} ${programs} PARENT_SCOPE)
endfunction()

# Whether this configuration builds all four programs.
function(all_programs_built out)
  built_programs(programs)
  if(programs STREQUAL PROGRAM_TARGETS)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# A test over the built programs, as tests/support/built_programs.h reads
# them: their folder (PROGRAM_DIRECTORY) and their names (PROGRAM_NAMES,
# comma-separated), each built before the test.
function(use_built_programs target)
  built_programs(programs)
  list(JOIN programs "," program_names)
  target_compile_definitions(${target} PRIVATE
    PROGRAM_DIRECTORY="${PROJECT_BINARY_DIR}/bin"
    PROGRAM_NAMES="${program_names}")
  add_dependencies(${target} ${programs})
endfunction()

# Tests whose outcome no preset changes, for they read only the sources or
# build the release preset on their own: the sanitize preset leaves them to
# the dev preset (CMakePresets.json).
function(same_in_every_preset)
  set_property(TEST ${ARGN} APPEND PROPERTY LABELS same_in_every_preset)
endfunction()
