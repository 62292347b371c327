# SPDX-License-Identifier: MIT
# Which parts of the test suite and the benchmarks this machine can build.
# The four programs need none of these tools: a part whose tool is missing
# is left out, and one line says so; with REQUIRE_TEST_TOOLS (the dev and
# sanitize presets) the configuration stops instead. The package's tests
# (packaging/tests/) need no tool to be built: each skips where its tool is
# missing when it runs.
#
#   BUILD_UNIT_TESTS       GoogleTest with GoogleMock
#   BUILD_TERMINAL_TESTS   the end-to-end tests: GoogleTest and libvterm
#                          (found through pkg-config)
#   BUILD_MANUAL_TESTS     the lint of the manual pages: mandoc
#   BUILD_BENCHMARKS       Google Benchmark

set(missing_tools "")
set(left_out "")

# Sets `variable` ON where the list `missing` is empty; else leaves `part`
# out, naming the tools in `missing`.
macro(take_part variable missing part)
  if(${missing})
    set(${variable} OFF)
    list(APPEND missing_tools ${${missing}})
    list(JOIN ${missing} " and " _names)
    list(APPEND left_out "${part} (${_names} not found)")
  else()
    set(${variable} ON)
  endif()
endmacro()

set(BUILD_UNIT_TESTS OFF)
set(BUILD_TERMINAL_TESTS OFF)
set(BUILD_MANUAL_TESTS OFF)

if(BUILD_TESTS)
  enable_testing()

  set(no_gtest "")
  find_package(GTest QUIET)
  if(TARGET GTest::gtest_main AND TARGET GTest::gmock)
    include(GoogleTest)
  else()
    set(no_gtest GoogleTest)
  endif()
  set(no_vterm "")
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
  endif()
  if(NOT VTERM_FOUND)
    set(no_vterm libvterm)
  endif()
  if(no_gtest)
    list(APPEND no_gtest ${no_vterm})
    take_part(BUILD_UNIT_TESTS no_gtest "the unit and end-to-end tests")
  else()
    take_part(BUILD_UNIT_TESTS no_gtest "the unit tests")
    take_part(BUILD_TERMINAL_TESTS no_vterm "the end-to-end tests")
  endif()

  find_program(MANDOC_PROGRAM mandoc)
  set(no_mandoc "")
  if(NOT MANDOC_PROGRAM)
    set(no_mandoc mandoc)
  endif()
  take_part(BUILD_MANUAL_TESTS no_mandoc "the manual page lint")
else()
  list(APPEND left_out "the tests (BUILD_TESTS is OFF)")
endif()

if(BUILD_BENCHMARKS)
  set(no_benchmark "")
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    set(no_benchmark "Google Benchmark")
  endif()
  take_part(BUILD_BENCHMARKS no_benchmark "the benchmarks")
else()
  list(APPEND left_out "the benchmarks (BUILD_BENCHMARKS is OFF)")
endif()

if(REQUIRE_TEST_TOOLS AND missing_tools)
  list(REMOVE_DUPLICATES missing_tools)
  list(JOIN missing_tools ", " missing_tools)
  message(FATAL_ERROR "Missing for the tests and benchmarks: ${missing_tools}. "
                      "scripts/setup.sh names the Debian packages that bring them.")
endif()
if(left_out)
  list(JOIN left_out "; " left_out)
  message(STATUS "Left out: ${left_out}. The four programs build without them.")
endif()
