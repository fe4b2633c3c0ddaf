# Shared helpers for the project's targets: one warning set, one include root.

set(GAME_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# game_library(NAME SOURCES... [DEPS targets...])
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${GAME_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# game_test(NAME SOURCES... [DEPS targets...]): a GoogleTest executable whose cases ctest finds.
function(game_test name)
  if(NOT GAME_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${GAME_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             GAME_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# game_bench(NAME SOURCES... [DEPS targets...]): a Google Benchmark executable.
function(game_bench name)
  if(NOT GAME_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${GAME_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
