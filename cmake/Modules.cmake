# sumweave_module(NAME DEPS a b c)
# Builds src/NAME/**.cpp into the static library sw_NAME and, when tests/NAME
# holds any test source, the test executable tests_NAME registered with CTest.
# A subsystem with no sources yet is skipped, so the tree builds at every stage.
set(SUMWEAVE_MODULES "")

function(sumweave_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${name})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${M_DIR}/*.cpp)
  # Backends with their own system libraries are built separately, and the
  # editor screen is a module of its own above the generator model.
  list(FILTER srcs EXCLUDE REGEX "/src/platform/(sdl|web)/")
  if(NOT name STREQUAL "editor")
    list(FILTER srcs EXCLUDE REGEX "/src/generator/editor/")
  endif()
  if(NOT srcs)
    return()
  endif()
  add_library(sw_${name} STATIC ${srcs})
  target_include_directories(sw_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(sw_${name} PUBLIC nlohmann_json::nlohmann_json)
  foreach(dep ${M_DEPS})
    if(TARGET sw_${dep})
      target_link_libraries(sw_${name} PUBLIC sw_${dep})
    endif()
  endforeach()
  set(SUMWEAVE_MODULES ${SUMWEAVE_MODULES} sw_${name} PARENT_SCOPE)

  if(SUMWEAVE_TESTS)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${M_DIR}/*.cpp)
    list(FILTER tests EXCLUDE REGEX "/tests/platform/(sdl|web)/")
    if(NOT name STREQUAL "editor")
      list(FILTER tests EXCLUDE REGEX "/tests/generator/editor/")
    endif()
    if(tests)
      add_executable(tests_${name} ${tests})
      target_include_directories(tests_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
      target_link_libraries(tests_${name} PRIVATE sw_${name} GTest::gtest GTest::gmock GTest::gtest_main)
      target_compile_definitions(tests_${name} PRIVATE SUMWEAVE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
      # Listing the tests is timed by CMake (5 s unless told); a loaded machine
      # running a sanitized build can take longer than that.
      gtest_discover_tests(tests_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 600
        PROPERTIES ENVIRONMENT "SUMWEAVE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    endif()
  endif()
endfunction()
