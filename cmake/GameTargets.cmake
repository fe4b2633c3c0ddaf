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

# Precompiled headers for the test suites. Only outside headers go in (the standard library,
# GoogleTest, the JSON library), so a change to one of the project's own headers recompiles
# no more units than it would without them.
option(GAME_PCH "Precompile the outside headers of the test suites" ON)
set(GAME_TEST_PCH_HEADERS
    <algorithm> <chrono> <cmath> <cstdint> <functional> <map> <memory> <optional> <set>
    <string> <string_view> <unordered_map> <utility> <vector> <gtest/gtest.h>
    <nlohmann/json.hpp>)

# game_usage_key(OUT targets...): the compile options and definitions that the targets and
# everything they link pass on to a user, as one string. A precompiled header is valid only
# where the macros it saw are defined the same, so only suites with equal keys share one.
function(game_usage_key out)
  set(todo ${ARGN})
  set(seen "")
  set(key "")
  while(todo)
    list(POP_FRONT todo dep)
    if(NOT TARGET ${dep} OR dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    foreach(prop INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS)
      get_target_property(values ${dep} ${prop})
      if(values)
        list(APPEND key ${values})
      endif()
    endforeach()
    get_target_property(libs ${dep} INTERFACE_LINK_LIBRARIES)
    if(libs)
      list(FILTER libs EXCLUDE REGEX "^\\$<")  # link-only entries pass on no flags
      list(APPEND todo ${libs})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES key)
  list(SORT key)
  string(MD5 hash "${key}")
  set(${out} ${hash} PARENT_SCOPE)
endfunction()

# game_test_pch(NAME): gives a suite the outside headers precompiled, made by the first suite
# with the same key and reused by the others.
function(game_test_pch name)
  if(NOT GAME_PCH)
    return()
  endif()
  get_target_property(deps ${name} LINK_LIBRARIES)
  game_usage_key(key ${deps})
  get_property(owner GLOBAL PROPERTY GAME_TEST_PCH_${key})
  if(owner)
    target_precompile_headers(${name} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${name} PRIVATE ${GAME_TEST_PCH_HEADERS})
    set_property(GLOBAL PROPERTY GAME_TEST_PCH_${key} ${name})
  endif()
  # ccache reuses results made with a precompiled header only with this leave (it cannot see
  # the macros a header defines, nor time macros, through one). The launcher is ccache or a
  # wrapper that runs it; for any other launcher the variable is inert.
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set_property(TARGET ${name} PROPERTY CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
                 CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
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
  game_test_pch(${name})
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
