# SPDX-License-Identifier: MIT
# cmake -D SOURCE_FOLDER=... -D SCRATCH_FOLDER=... -D GENERATOR=... -D CXX_COMPILER=... -P this
#
# The machine lacks GoogleTest, Google Benchmark and libvterm as far as the
# configuration can tell: find_package is switched off for the first two,
# and pkg-config looks in an empty folder.
set(ENV{PKG_CONFIG_LIBDIR} ${SCRATCH_FOLDER}/no-pkgconfig)
file(REMOVE_RECURSE ${SCRATCH_FOLDER})
file(MAKE_DIRECTORY ${SCRATCH_FOLDER}/no-pkgconfig)
set(without_tools
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -G ${GENERATOR})

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_FOLDER} -B ${SCRATCH_FOLDER}/plain ${without_tools}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The plain configuration failed:\n${output}${errors}")
endif()
string(REGEX MATCHALL "Left out:" hits "${output}")
list(LENGTH hits count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "Expected one line on what is left out, found ${count}:\n${output}")
endif()
string(REGEX MATCH "Left out:[^\n]*" line "${output}")
foreach(reason "GoogleTest" "libvterm" "Google Benchmark")
  string(FIND "${line}" "${reason}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The line does not name ${reason}: ${line}")
  endif()
endforeach()
message(STATUS "${line}")

execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${SCRATCH_FOLDER}/plain -j 4 --target unitfrac reversi timewords fraccount
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The four programs did not build:\n${output}${errors}")
endif()
foreach(program unitfrac reversi timewords fraccount)
  if(NOT EXISTS ${SCRATCH_FOLDER}/plain/bin/${program})
    message(FATAL_ERROR "No ${program} in ${SCRATCH_FOLDER}/plain/bin")
  endif()
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_FOLDER} -B ${SCRATCH_FOLDER}/required ${without_tools}
          -DREQUIRE_TEST_TOOLS=ON
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "REQUIRE_TEST_TOOLS let the configuration pass without the tools:\n${output}")
endif()
# CMake wraps the lines of its errors.
string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
string(FIND "${errors}" "Missing for the tests and benchmarks: GoogleTest, libvterm, Google Benchmark" at)
if(at EQUAL -1)
  message(FATAL_ERROR "REQUIRE_TEST_TOOLS failed without naming the tools:\n${errors}")
endif()
