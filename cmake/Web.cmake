# The browser build (emcmake cmake ... with Debian's emscripten): the same
# module libraries as the desktop build, linked with the browser backend into
# a folder of static files, site/ (index.html, index.js, index.wasm, index.data).
#
# Debian's emscripten brings clang 14 with libc++ 13 and does not search
# /usr/include, which would also pull in the host's C library. The header-only
# libraries come in through a folder of links; exceptions are enabled at
# compile and link (nlohmann reports parse errors by throwing).

set(SUMWEAVE_TESTS OFF CACHE BOOL "" FORCE)
set(SUMWEAVE_BENCH OFF CACHE BOOL "" FORCE)
set(SUMWEAVE_SDL OFF CACHE BOOL "" FORCE)

set(SUMWEAVE_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${SUMWEAVE_WEB_INCLUDE})
if(NOT EXISTS ${SUMWEAVE_WEB_INCLUDE}/nlohmann)
  if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann/json not found in /usr/include/nlohmann (package nlohmann-json3-dev)")
  endif()
  file(CREATE_LINK /usr/include/nlohmann ${SUMWEAVE_WEB_INCLUDE}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${SUMWEAVE_WEB_INCLUDE}
                                                              INTERFACE_INCLUDE_DIRECTORIES ${SUMWEAVE_WEB_INCLUDE})

# Routines hand over to the routine they await by a tail call (symmetric
# transfer), which WebAssembly has only with its tail-call feature.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

# Called once the modules exist: the page target.
function(sumweave_web_target)
  file(GLOB web_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
  add_executable(sumweave_web ${CMAKE_SOURCE_DIR}/src/app/WebMain.cpp ${web_srcs}
                              ${CMAKE_SOURCE_DIR}/src/platform/sdl/Letterbox.cpp)
  target_link_libraries(sumweave_web PRIVATE sumweave_game)
  # The served folder holds only the page's files.
  set_target_properties(sumweave_web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                                                RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)

  # The data assets, with the default font the desktop build takes from the
  # system, packaged as one preloaded file system image.
  set(stage ${CMAKE_BINARY_DIR}/web-data)
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  set(fonts "")
  foreach(pair "DejaVuSans.ttf;Default.ttf" "DejaVuSans-Bold.ttf;Default-Bold.ttf")
    list(GET pair 0 from)
    list(GET pair 1 to)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/data/Fonts/${to} AND EXISTS /usr/share/fonts/truetype/dejavu/${from})
      # SHELL: keeps CMake from merging the repeated --preload-file flags.
      list(APPEND fonts "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/${from}@/data/Fonts/${to}")
    endif()
  endforeach()

  set(shell ${CMAKE_SOURCE_DIR}/src/platform/web/shell.html)
  set(library ${CMAKE_SOURCE_DIR}/src/platform/web/sumweave.js)
  target_link_options(sumweave_web PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS
    "SHELL:--shell-file ${shell}"
    "SHELL:--post-js ${library}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    ${fonts})
  set_property(TARGET sumweave_web APPEND PROPERTY LINK_DEPENDS ${shell} ${library} ${data_files})
endfunction()
