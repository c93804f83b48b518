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
  else()
    # Headers only (their sources may be added later by target_sources).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# hm_add_tests(<name> DEPS <targets>...)
#
# One GoogleTest program from every .cpp in the current folder, registered with ctest.
function(hm_add_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  # A nested folder with its own CMakeLists.txt is its own test program.
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(sub IN LISTS nested)
    get_filename_component(subdir "${sub}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${subdir}/")
  endforeach()
  add_executable(${name} ${sources})
  # A test source includes most of the game's headers: it counts as a heavy compile.
  set_property(TARGET ${name} PROPERTY JOB_POOL_COMPILE hm_heavy_compile)
  target_link_libraries(${name} PRIVATE hm_testkit ${ARG_DEPS} GTest::gmock_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HM_RESOURCES_DIR=${CMAKE_SOURCE_DIR}/resources")
endfunction()

# hm_add_xvfb_test(<name> <test program> <gtest filter>)
#
# Runs the window tests of a test program in a window of a virtual display, with the
# same resources folder as its other tests. The display's drivers, loaded and unloaded
# by SDL, leave blocks that a leak check can't name, so these runs skip the leak check;
# the rest of the tests are checked for leaks. Nothing is added without xvfb-run.
find_program(HM_XVFB_RUN xvfb-run)
function(hm_add_xvfb_test name program filter)
  if(NOT HM_XVFB_RUN)
    return()
  endif()
  add_test(NAME ${name}
           COMMAND ${HM_XVFB_RUN} -a -s "-screen 0 1024x768x24" $<TARGET_FILE:${program}> --gtest_filter=${filter})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
                       "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;HM_RESOURCES_DIR=${CMAKE_SOURCE_DIR}/resources")
endfunction()
