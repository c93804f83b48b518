# hm_add_library(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
#
# Builds the static library of the current folder from every .cpp beneath it,
# leaving out sub-folders that are libraries of their own. Sources are found,
# not listed, so that work in different sub-folders never touches one file.
function(hm_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(sub IN LISTS nested)
    get_filename_component(subdir "${sub}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${subdir}/")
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
  target_link_libraries(${name} PRIVATE hm_testkit ${ARG_DEPS} GTest::gmock_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HM_RESOURCES_DIR=${CMAKE_SOURCE_DIR}/resources")
endfunction()
