# sumweave_module(NAME DEPS a b c)
# Builds src/NAME/**.cpp into the static library sw_NAME and, when tests/NAME
# holds any test source, the test executable tests_NAME registered with CTest.
# A subsystem with no sources yet is skipped, so the tree builds at every stage.
set(SUMWEAVE_MODULES "")

# sumweave_include_root(NAME DIR OUT)
# Each module compiles against an include folder of its own (build/include/NAME)
# that shows only its own headers, as src/DIR through a link; the folders of the
# modules below it reach it through their libraries' usage requirements. So
# "flow/LevelManager.h" is simply not found from puzzle/, and an upward include
# fails to build instead of linking by luck through an inline function.
function(sumweave_include_root name dir out)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(name STREQUAL "generator")
    # The editor screen in generator/editor is a module above the generator:
    # link every entry of the folder but that one.
    file(REMOVE_RECURSE ${root}/generator)
    file(MAKE_DIRECTORY ${root}/generator)
    file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src/generator
         ${CMAKE_SOURCE_DIR}/src/generator/*)
    list(REMOVE_ITEM entries editor)
    foreach(entry ${entries})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/generator/${entry} ${root}/generator/${entry} SYMBOLIC)
    endforeach()
  elseif(NOT EXISTS ${root}/${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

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
  sumweave_include_root(${name} ${M_DIR} root)
  target_include_directories(sw_${name} PUBLIC ${root})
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
