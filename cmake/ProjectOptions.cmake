# Shared compile settings: every target of the project links upright_options.
add_library(upright_options INTERFACE)
target_compile_options(upright_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(upright_options INTERFACE ${PROJECT_SOURCE_DIR})
if(UPRIGHT_SANITIZE)
  target_compile_options(upright_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(upright_options INTERFACE -fsanitize=address,undefined)
endif()
# The sanitized tests play thousands of games (the level checker's searches): -Og plays them over
# three times faster than -O0 for a sixth more compile time, and keeps the code debuggable. The
# sanitizers' reports need only line tables (-g1): full debug information makes the test build take
# a third more time, its links above all, and twice the disk; -DUPRIGHT_SANITIZED_DEBUG_INFO=-g
# brings it back for a debugging session.
set(UPRIGHT_SANITIZED_DEBUG_INFO -g1 CACHE STRING "Debug information of the sanitized Debug build")
if(UPRIGHT_SANITIZE OR UPRIGHT_SANITIZE_THREAD)
  target_compile_options(upright_options INTERFACE "$<$<CONFIG:Debug>:-Og;${UPRIGHT_SANITIZED_DEBUG_INFO}>")
endif()
# The services' callbacks cross threads; this build proves they only queue work for the main thread.
if(UPRIGHT_SANITIZE_THREAD)
  if(UPRIGHT_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer: pick one build")
  endif()
  target_compile_options(upright_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(upright_options INTERFACE -fsanitize=thread)
endif()

# upright_module(NAME SOURCES... DEPS ...): one static library per engine/sdk/game module.
function(upright_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC upright_options ${ARG_DEPS})
endfunction()

# upright_test(NAME [ALONE] [LONG] SOURCES... DEPS ...): one GoogleTest executable registered with ctest.
# ALONE runs its tests while nothing else runs, for tests that time a real-time thread. LONG marks an
# executable with tests that take minutes (searches in the sanitized build): ctest starts them first,
# also on a fresh clone, which has no timings of earlier runs to order by.
function(upright_test name)
  cmake_parse_arguments(ARG "ALONE;LONG" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE upright_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE UPRIGHT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(NOT ARG_LABELS)
    set(ARG_LABELS headless)
  endif()
  set(run_serial FALSE)
  if(ARG_ALONE)
    set(run_serial TRUE)
  endif()
  set(cost 0)
  if(ARG_LONG)
    set(cost 1000)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES LABELS "${ARG_LABELS}" RUN_SERIAL ${run_serial} COST ${cost})
endfunction()
