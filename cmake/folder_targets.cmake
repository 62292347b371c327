# The targets of one folder: its library, its program, its tests and benchmarks.

# A folder's library: its own sources, used through the folder's headers.
function(add_folder_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE compiler_warnings)
endfunction()

# A program: the folder's thin main.cpp (its options, then its library),
# built into bin/ and installed.
function(add_console_program name library)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${library} command_line compiler_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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

# A GoogleTest executable registered with CTest.
function(add_unit_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock compiler_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
endfunction()
