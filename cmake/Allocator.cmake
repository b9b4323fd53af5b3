# The desktop game and its tools allocate through mimalloc when it is
# installed (Debian's libmimalloc-dev). Starting a level creates and frees
# about a thousand scene objects at once, and glibc's malloc spends a good part
# of that time merging the freed chunks. The sanitised and fuzzing builds keep
# the sanitizers' allocator, which is the one that does the checking; the
# browser build keeps emscripten's.
# sumweave_allocator carries it: the game links it through sumweave_game, the
# level tool (which makes and frees a level's worth of small objects per try) directly.
add_library(sumweave_allocator INTERFACE)
option(SUMWEAVE_MIMALLOC "Allocate through mimalloc in the desktop builds without sanitizers, when it is installed" ON)
if(SUMWEAVE_MIMALLOC AND NOT EMSCRIPTEN AND NOT SUMWEAVE_SANITIZE AND NOT SUMWEAVE_FUZZ)
  find_package(mimalloc CONFIG QUIET)
  if(mimalloc_FOUND)
    # Nothing calls it by name: it takes over malloc and new by being loaded,
    # so the linker must not drop it as unused.
    target_link_libraries(sumweave_allocator INTERFACE -Wl,--push-state,--no-as-needed mimalloc -Wl,--pop-state)
    message(STATUS "Allocator: mimalloc ${mimalloc_VERSION}")
  else()
    message(STATUS "Allocator: the C library's (install libmimalloc-dev for mimalloc)")
  endif()
endif()
target_link_libraries(sumweave_game INTERFACE sumweave_allocator)
