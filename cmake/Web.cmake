# The browser build (emcmake cmake ... with Debian's emscripten): the same
# module libraries as the desktop build, linked with the browser backend into
# a folder of static files, site/ (index.html, index.js, index.wasm, index.data,
# and what tools/pack_site.py adds: manifest, icons, service worker, .gz/.br copies).
#
# Debian's emscripten brings clang 14 with libc++ 13 and does not search
# /usr/include, which would also pull in the host's C library. The header-only
# libraries come in through a folder of links; exceptions are enabled at
# compile and link (nlohmann reports parse errors by throwing).

set(SUMWEAVE_TESTS OFF CACHE BOOL "" FORCE)
set(SUMWEAVE_BENCH OFF CACHE BOOL "" FORCE)
set(SUMWEAVE_SDL OFF CACHE BOOL "" FORCE)

# The build's own scripts (the page's finishing, the font cutting) run on the system's Python.
set(SUMWEAVE_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 for the page's build steps")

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

# The page's code is optimised for size: a first visit downloads it. Measured
# side by side (tools/bench_page.py, one core): -Os makes index.wasm 464 KB
# with brotli instead of 547 KB at -O3, and a drag at pixel ratio 2 on a
# processor slowed four times keeps the same frames (95th percentile 16.8 ms
# either way); -Oz at the link alone gains nothing after brotli.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")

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
  # system, packaged as one preloaded file system image. The fonts are cut
  # down to the letters of the shipped languages (Latin and Cyrillic) and the
  # signs the game writes (a tenth of their size) with Debian's fonttools when
  # it is there; text in other scripts falls back to the browser's own font.
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  execute_process(COMMAND ${SUMWEAVE_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE no_subset
                  OUTPUT_QUIET ERROR_QUIET)
  if(no_subset)
    message(WARNING "python3-fonttools is missing: the page carries the whole fonts (a larger download)")
  endif()
  set(fonts "")
  set(font_files "")
  foreach(pair "DejaVuSans.ttf;Default.ttf" "DejaVuSans-Bold.ttf;Default-Bold.ttf")
    list(GET pair 0 from)
    list(GET pair 1 to)
    set(system /usr/share/fonts/truetype/dejavu/${from})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/data/Fonts/${to} AND EXISTS ${system})
      set(font ${system})
      if(NOT no_subset)
        set(font ${CMAKE_BINARY_DIR}/web-fonts/${to})
        add_custom_command(OUTPUT ${font} DEPENDS ${system}
          COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-fonts
          COMMAND ${SUMWEAVE_PYTHON} -m fontTools.subset ${system} --output-file=${font} --layout-features=*
                  --unicodes=U+0020-007E,U+00A0-017F,U+0400-045F,U+2010-205E,U+20AC,U+2122,U+2190-2199,U+2212,U+2215,U+2260,U+25A0-25FF,U+2713-2717
          COMMENT "Cutting ${from} down for the page" VERBATIM)
        list(APPEND font_files ${font})
      endif()
      # SHELL: keeps CMake from merging the repeated --preload-file flags.
      list(APPEND fonts "SHELL:--preload-file ${font}@/data/Fonts/${to}")
    endif()
  endforeach()
  if(font_files)
    add_custom_target(sumweave_web_fonts DEPENDS ${font_files})
    add_dependencies(sumweave_web sumweave_web_fonts)
  endif()

  set(shell ${CMAKE_SOURCE_DIR}/src/platform/web/shell.html)
  # The page's scripts, appended to the generated module in this order: core.js
  # (the state they share) first.
  set(library "")
  set(post_js "")
  foreach(part core canvas input sprites text audio storage startup automation)
    set(file ${CMAKE_SOURCE_DIR}/src/platform/web/page/${part}.js)
    list(APPEND library ${file})
    list(APPEND post_js "SHELL:--post-js ${file}")
  endforeach()
  target_link_options(sumweave_web PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS
    "SHELL:--shell-file ${shell}"
    ${post_js}
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    ${fonts})
  set(worker ${CMAKE_SOURCE_DIR}/src/platform/web/sw.js)
  file(GLOB icons CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/icon-*.png)
  set_property(TARGET sumweave_web APPEND PROPERTY LINK_DEPENDS ${shell} ${library} ${data_files} ${font_files}
                                                            ${worker} ${icons} ${CMAKE_SOURCE_DIR}/tools/pack_site.py)
  # The manifest, icons, service worker, WAV fallbacks and compressed copies (tools/pack_site.py).
  add_custom_command(TARGET sumweave_web POST_BUILD
    COMMAND ${SUMWEAVE_PYTHON} ${CMAKE_SOURCE_DIR}/tools/pack_site.py ${CMAKE_BINARY_DIR}/site ${CMAKE_SOURCE_DIR}
    VERBATIM)
endfunction()
