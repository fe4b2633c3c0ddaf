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

# game_fuzz(NAME TEST test CORPUS dir SOURCES... [DEPS targets...] [LINK flags...]): a libFuzzer
# target, run by the ctest test over its committed corpus for a short budget
# (tests/run_fuzz.sh). With GAME_BUILD_FUZZ and clang it is an ordinary target; otherwise the
# test builds it with clang++ itself (linking LINK), and is skipped when there is none.
function(game_fuzz name)
  cmake_parse_arguments(ARG "" "TEST;CORPUS" "SOURCES;DEPS;LINK" ${ARGN})
  set(prebuilt "")
  if(GAME_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined ${GAME_WARNINGS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set(prebuilt $<TARGET_FILE:${name}>)
  endif()
  if(GAME_BUILD_TESTS)
    add_test(NAME ${ARG_TEST}
             COMMAND ${CMAKE_SOURCE_DIR}/tests/run_fuzz.sh ${CMAKE_CURRENT_BINARY_DIR}
                     ${CMAKE_SOURCE_DIR} ${name} ${ARG_CORPUS} "${prebuilt}" "${ARG_LINK}"
                     ${ARG_SOURCES})
    set_tests_properties(${ARG_TEST} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
  endif()
endfunction()
