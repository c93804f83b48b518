# Unity builds: the sources of a library (or a test program) are compiled a few
# at a time as one translation unit, so the headers they share are parsed once
# per batch rather than once per source. HM_UNITY_BATCH (library sources) and
# HM_UNITY_TEST_BATCH (test sources) are the batch sizes; 1 compiles each
# source on its own (tools/release-warnings.sh and tools/compile-cost.py do,
# since they compile source by source). A source that cannot share a unit
# (one whose file-local names or using-declarations clash with a neighbour's)
# is marked SKIP_UNITY_BUILD_INCLUSION where it is listed below.
#
# The sizes by build. A unit's memory is mostly the game headers its sources
# include; the sanitizers' instrumentation makes it about a third larger, and
# -O2 more than -Og. The sanitized and ThreadSanitizer builds, whose units of
# four library or two test sources already peak near 1 GB, and the Release
# build keep those sizes. The tests' RelWithDebInfo build, which compiles
# everything at -Og (HM_LIBRARY_OPTIMIZATION, HM_TEST_OPTIMIZATION), holds
# twice as many. Measured with tools/compile-cost.py, back to back on 7 cores:
# the test programs' units took 1310 processor seconds where the pairs took
# 1654 (-21 %), and the analytics and content libraries' units 105 s where
# those of four took 130 s (-19 %); the largest unit of the build peaks at
# 874 MiB (the game library's, of eight sources), the largest before at 796 MiB.
# Each of its units is two whole units of the sanitized build, so a clash of
# file-local names shows in it first.
if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo" AND NOT HM_SANITIZE AND NOT HM_TSAN)
  set(hm_batch 8)
  set(hm_test_batch 4)
else()
  set(hm_batch 4)
  set(hm_test_batch 2)
endif()
set(HM_UNITY_BATCH ${hm_batch} CACHE STRING "Library sources compiled together as one unit (1: one by one; default 8 in RelWithDebInfo, else 4)")
set(HM_UNITY_TEST_BATCH ${hm_test_batch} CACHE STRING "Test sources compiled together as one unit (1: one by one; default 4 in RelWithDebInfo, else 2)")
# The light targets, whose units of four library or two test sources peaked at
# 400-610 MiB in the RelWithDebInfo build (the heavy ones at 620-810 MiB): the engine and
# framework libraries below the game's features, and the test programs of those
# libraries. Their sources pull in fewer headers, so a unit holds twice as many
# (HM_UNITY_WIDE_FACTOR times the batch) and the headers they share are parsed
# half as often; the shared part of a unit is most of its cost (two units of
# two kitchen test sources: 14.4 and 13.8 processor seconds; the four as one
# unit: 18.3 s).
set(HM_UNITY_WIDE_FACTOR 2 CACHE STRING "How many times the batch a light target's unit holds (1: the batch)")
set(HM_UNITY_WIDE_TARGETS
  foundation util core ui config content analytics auth upgrades ads_system ads_window
  engine_net engine_bundles engine_text engine_ui engine_gui engine_audio engine_render engine_input
  engine_anim engine_sdl engine_io engine_video engine_tween engine_core
  foundation_tests util_tests core_tests analytics_tests auth_tests tutorial_tests platform_tests
  ads_system_tests engine_tests shop_tests)
# Sources that compile on their own even in a unity build, by path from the
# top folder: each one's measured peak (tools/compile-cost.py, as a unit with
# its neighbour) passed 1 GiB, while alone it stays under or near it; their
# neighbours still batch. See cmake/UnityAlone.cmake for the figures.
include(${CMAKE_CURRENT_LIST_DIR}/UnityAlone.cmake)
# The listed sources leave the batches of every target that compiles them.
# A program may add shared sources with target_sources after it is created,
# so the scan runs once its folder's CMakeLists.txt has been read through
# (source properties belong to the folder that creates the target).
function(hm_unity_alone target)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE absolute)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${absolute}")
    if(relative IN_LIST HM_UNITY_ALONE)
      set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

function(hm_unity target batch)
  if(target IN_LIST HM_UNITY_WIDE_TARGETS)
    math(EXPR batch "${batch} * ${HM_UNITY_WIDE_FACTOR}")
  endif()
  if(batch GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    cmake_language(EVAL CODE "cmake_language(DEFER CALL hm_unity_alone [[${target}]])")
    # g++ tells a type of the anonymous namespace used inside an exported one
    # (a member coroutine's frame) only when the type is not in the main file:
    # in a unit every source is an included file, so it would warn on code
    # that is fine compiled alone.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Precompiled headers (HM_PCH): the standard library's headers most sources
# include, compiled once per target. Off, since with unity builds they do not
# pay. Measured with tools/compile-cost.py's compiles, each unit with and
# without back to back, 4 jobs, processor time of the units plus the header's
# own build (kitchen_tests, game_tests, ui_tests: 63 units, 43 measured):
# - a program's own header of the standard headers, GoogleTest and the game
#   headers 90 % of its units include: sanitized -7 %, RelWithDebInfo -9 %;
#   the heaviest units' peaks grow (kitchen_tests 1697 to 1832 MiB, game_tests
#   1478 to 1566 MiB, sanitized);
# - the same with the game headers half its units include: -2 to -9 %, and
#   the light units' peaks grow 100-200 MiB (a new unit over 1 GiB);
# - the standard headers and GoogleTest alone: -5 % in both builds.
# For the libraries (kitchen, events, economy: 20 units of 64) the standard
# headers with nlohmann/json and the engine's core come to -1 %, these twelve
# to +0 %. Each header's image is 100-150 MiB on disk per target, and the
# compiler cache stores none of it without sloppiness settings.
option(HM_PCH "Precompile the standard library's common headers per target" OFF)
set(HM_PCH_HEADERS <algorithm> <chrono> <cstdint> <functional> <map> <memory> <optional>
    <string> <string_view> <unordered_map> <utility> <vector>)
function(hm_pch target)
  if(HM_PCH)
    target_precompile_headers(${target} PRIVATE ${HM_PCH_HEADERS})
  endif()
endfunction()

# The optimisation of the game's libraries in RelWithDebInfo, the build the
# tests run in (tools/run-tests.sh; the program a player runs is the Release
# build, tools/run-game.sh, and the benchmarks are measured in a Release build).
# A clean build of build/tests is mostly these libraries and the test programs'
# sources, and -O2's inlining and interprocedural passes are a quarter of a
# library unit's compile time: 14 library units picked at random took 118
# processor seconds at -O2, 99 at -O1 and 88 at -Og (g++ 12, RelWithDebInfo
# flags otherwise). -Og is what the test sources already compile at
# (HM_TEST_OPTIMIZATION) and what the sanitized build compiles everything at;
# it keeps every variable a debugger shows. The programs run slower than at
# -O2 but well ahead of the sanitized build, which runs the same tests. The
# build-time tools (sound, icon and video generators, the bundle packer), the
# fuzzed readers and the benchmarks are not libraries and keep -O2. The
# ThreadSanitizer build (also RelWithDebInfo) keeps the -O1 its makers advise.
set(HM_LIBRARY_OPTIMIZATION "-Og" CACHE STRING "Optimisation of the game's libraries in RelWithDebInfo (empty: the configuration's -O2)")
# The RelWithDebInfo optimisation `level` for a target (nothing when empty).
function(hm_relwithdebinfo_optimization target level)
  if(level)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:${level}>)
  endif()
endfunction()
function(hm_library_optimization target)
  if(NOT HM_TSAN)
    hm_relwithdebinfo_optimization(${target} "${HM_LIBRARY_OPTIMIZATION}")
  endif()
endfunction()

# hm_add_library(<name> [FOLDERS <sub-folders>...] [EXCLUDE <sub-folders>...]
#                [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
#
# Builds the static library of the current folder from every .cpp beneath it,
# leaving out sub-folders that are libraries of their own and the EXCLUDE ones;
# with FOLDERS, from those sub-folders alone (two libraries may share a folder's
# CMakeLists.txt that way). Sources are found, not listed, so that work in
# different sub-folders never touches one file.
function(hm_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;FOLDERS;EXCLUDE" ${ARGN})
  set(sources)
  if(ARG_FOLDERS)
    foreach(folder IN LISTS ARG_FOLDERS)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
      list(APPEND sources ${found})
    endforeach()
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(sub IN LISTS nested)
    get_filename_component(subdir "${sub}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${subdir}/")
  endforeach()
  foreach(folder IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    hm_unity(${name} ${HM_UNITY_BATCH})
    hm_pch(${name})
    hm_library_optimization(${name})
  else()
    # Headers only (their sources may be added later by target_sources).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# The optimisation of the test programs' own sources in RelWithDebInfo
# (HM_TEST_OPTIMIZATION; the libraries keep the configuration's -O2). A test
# body runs once and needs only its line tables, so -O2's work on it is
# wasted. Measured on 16 test units of this build (tools/compile-cost.py,
# 4 jobs), processor time and largest peak: -O2 341 s, 1231 MiB; -O1 307 s,
# 1158 MiB; -Og 311 s, 1096 MiB; -O0 332 s, 1146 MiB (unoptimised code is
# more to emit). -Og costs what -O1 does and peaks lowest on every unit (7-11 %
# under -O2), and it keeps the variables a debugger shows. The fuzzed readers
# (tests/fuzz) keep -O2: they run many inputs a second.
set(HM_TEST_OPTIMIZATION "-Og" CACHE STRING "Optimisation of the test programs' sources in RelWithDebInfo")
function(hm_test_optimization target)
  hm_relwithdebinfo_optimization(${target} "${HM_TEST_OPTIMIZATION}")
endfunction()

# hm_add_tests(<name> [SECONDS <s>] [TEST_SECONDS <s>] DEPS <targets>...)
#
# One GoogleTest program from every .cpp in the current folder, registered with ctest.
# With HM_SHUFFLED_TESTS (tools/run-tests.sh sets it) the program is also one
# ctest entry run whole in a shuffled order (tools/run-shuffled.sh); SECONDS,
# about how long that takes in the sanitized build, lets ctest start the
# longest first, so that they do not end the run alone; TEST_SECONDS does so
# for each of the program's tests (for a program of long tests).
option(HM_SHUFFLED_TESTS "Run each test program whole, shuffled, as a ctest entry too" OFF)
function(hm_add_tests name)
  cmake_parse_arguments(ARG "" "SECONDS;TEST_SECONDS" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  # A nested folder with its own CMakeLists.txt is its own test program.
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(sub IN LISTS nested)
    get_filename_component(subdir "${sub}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${subdir}/")
  endforeach()
  # The sources several programs share are compiled once (hm_shared_test_source).
  get_property(shared GLOBAL PROPERTY HM_SHARED_TEST_SOURCES)
  if(shared)
    list(REMOVE_ITEM sources ${shared})
  endif()
  add_executable(${name} ${sources})
  # A test source includes most of the game's headers: it counts as a test compile.
  set_property(TARGET ${name} PROPERTY CXX_COMPILER_LAUNCHER ${HM_TEST_COMPILE_LAUNCHER})
  hm_unity(${name} ${HM_UNITY_TEST_BATCH})
  hm_pch(${name})
  hm_test_optimization(${name})
  target_link_libraries(${name} PRIVATE hm_testkit ${ARG_DEPS} GTest::gmock_main)
  # The tests are registered once the folder's CMakeLists.txt has been read
  # through, so that the window tests its hm_add_xvfb_test calls name are left
  # to those entries.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL hm_register_tests [[${name}]] [[${ARG_TEST_SECONDS}]] [[${ARG_SECONDS}]])")
endfunction()

# hm_shared_test_source(<name> <source> [GAME])
#
# A source that several test programs compile (a fixture's bodies, or one of
# the game's own sources that a program built without the whole game needs),
# compiled once as an object library of that one source, which each program
# links (the linker keeps an object library's objects whole, static
# initializers too, as it keeps a program's own sources). The program of the
# folder the source lies in leaves it out of its own sources (hm_add_tests) and
# links it like the others. A test fixture compiles as the test sources do; a
# GAME source as the libraries do. Call it before the programs are added
# (tests/support/CMakeLists.txt). In a clean build of build/tests these came to
# 47 compiles of 24 sources, 225 processor seconds.
function(hm_shared_test_source name source)
  cmake_parse_arguments(ARG "GAME" "" "" ${ARGN})
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE absolute)
  add_library(${name} OBJECT "${absolute}")
  target_link_libraries(${name} PRIVATE hm_testkit GTest::gmock)
  if(ARG_GAME)
    hm_library_optimization(${name})
  else()
    set_property(TARGET ${name} PROPERTY CXX_COMPILER_LAUNCHER ${HM_TEST_COMPILE_LAUNCHER})
    hm_test_optimization(${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY HM_SHARED_TEST_SOURCES "${absolute}")
endfunction()

function(hm_register_tests name test_seconds shuffled_seconds)
  set(cost)
  if(test_seconds)
    set(cost COST ${test_seconds})
  endif()
  # A window test runs only under its virtual display (hm_add_xvfb_test): here
  # it would find no display and skip.
  get_target_property(window_tests ${name} HM_WINDOW_TESTS)
  set(filter)
  set(shuffle_environment)
  if(window_tests)
    list(JOIN window_tests ":" excluded)
    set(filter TEST_FILTER "-${excluded}")
    set(shuffle_environment ENVIRONMENT "HM_SHUFFLE_FILTER=-${excluded}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${filter}
    PROPERTIES ENVIRONMENT "HM_RESOURCES_DIR=${CMAKE_SOURCE_DIR}/resources" ${cost})
  if(HM_SHUFFLED_TESTS)
    if(NOT shuffled_seconds)
      set(shuffled_seconds 60)
    endif()
    # The seed comes from HM_SHUFFLE_SEED ("-": that or a random one). A
    # sanitized program run whole holds up to a few GB: each asks for 3 units
    # of the "memory" resource (GiB), which tools/run-tests.sh gives ctest
    # from the memory available (ctest without a resource file ignores it).
    add_test(NAME ${name}_shuffled
             COMMAND bash "${CMAKE_SOURCE_DIR}/tools/run-shuffled.sh" "${CMAKE_BINARY_DIR}" - $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_shuffled PROPERTIES TIMEOUT 1600 COST ${shuffled_seconds} RESOURCE_GROUPS "memory:3"
                         LABELS shuffled ${shuffle_environment})
  endif()
endfunction()

# hm_add_xvfb_test(<name> <test program> <gtest filter> [<display size WxH>])
#
# Runs the window tests of a test program in a window of a virtual display (1024x768
# unless given), with the same resources folder as its other tests. The display's
# drivers, loaded and unloaded by SDL, leave blocks that a leak check can't name, so
# these runs skip the leak check; the rest of the tests are checked for leaks. The
# program's other ctest entries (and its whole-program shuffled run) leave these tests out.
find_program(HM_XVFB_RUN xvfb-run)
function(hm_add_xvfb_test name program filter)
  if(NOT HM_XVFB_RUN)
    message(FATAL_ERROR "xvfb-run is missing: tools/setup.sh installs it (the window tests run under it)")
  endif()
  set(display 1024x768)
  if(ARGC GREATER 3)
    set(display ${ARGV3})
  endif()
  set_property(TARGET ${program} APPEND PROPERTY HM_WINDOW_TESTS "${filter}")
  add_test(NAME ${name}
           COMMAND ${HM_XVFB_RUN} -a -s "-screen 0 ${display}x24" $<TARGET_FILE:${program}> --gtest_filter=${filter})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
                       "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;HM_RESOURCES_DIR=${CMAKE_SOURCE_DIR}/resources")
endfunction()
