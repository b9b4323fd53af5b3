# The module layering holds at compile time: a source of a low module that
# includes a header of a higher one does not build, while its own and its lower
# modules' headers are found. Run by CTest as
#   cmake -DCXX=... -DINCLUDE_ROOT=<build>/include -P layering_test.cmake
# with the include folders the build gives each module (cmake/Modules.cmake).
set(work ${CMAKE_CURRENT_BINARY_DIR}/layering-probe)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# probe(NAME HEADER EXPECT_OK MODULE...): include HEADER with the include folders of MODULEs.
function(probe name header expect_ok)
  set(flags -std=c++20 -fsyntax-only)
  foreach(module ${ARGN})
    list(APPEND flags -I${INCLUDE_ROOT}/${module})
  endforeach()
  file(WRITE ${work}/${name}.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} ${flags} ${work}/${name}.cpp
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}: cannot include its own or a lower layer's ${header}:\n${err}")
  endif()
  if(NOT expect_ok)
    if(status EQUAL 0)
      message(FATAL_ERROR "${ARGN}: built with an include of the higher layer's ${header}")
    endif()
    string(FIND "${err}" "${header}: No such file" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "${ARGN}: including ${header} failed, but not because it was out of reach:\n${err}")
    endif()
  endif()
endfunction()

probe(own puzzle/Direction.h TRUE puzzle platform)
probe(lower platform/Log.h TRUE puzzle platform)
probe(upward flow/LevelManager.h FALSE puzzle platform)
probe(sideways board/Grid.h FALSE puzzle platform)
# The editor screen shares the generator's folder but sits a layer above it.
probe(generator_own generator/LevelMaker.h TRUE generator reasoning puzzle platform)
probe(editor_from_generator generator/editor/LevelGenerator.h FALSE generator reasoning puzzle platform)
message(STATUS "upward includes fail to build; own and lower ones are found")
