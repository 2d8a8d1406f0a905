# The browser build (Debian's emscripten): the rules, the records on the
# browser's file system, the page's front-end, and the rules' tests under node.
# Exceptions stay as em++ has them, thrown but never caught: nothing here
# catches one (a throw ends the program, as an uncaught one does anywhere),
# and catching would wrap every call that may throw, a sixth of the .wasm.
# The page's code is sized for its download: -Os is a fifth smaller than -O3.
add_compile_options(-Os)
add_link_options(-Os)
# The linker's JavaScript passes need node to find Debian's acorn.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# What every page's program links with: the game and the benchmarks' floor.
set(GK_WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web)

include(cmake/rules.cmake)
add_subdirectory(src/web)
option(GK_BENCH "Build the benchmarks' floor" ON)
if(GK_BENCH)
  include(bench/web_benchmarks.cmake)
endif()

include(CTest)
if(BUILD_TESTING)
  # Debian ships GoogleTest as sources: built here with em++.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # The toolchain's emulator asks for a flag node 20 no longer knows.
  find_program(GK_NODE node REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GK_NODE})
  # Under node the tests see the real file system; node 20's fetch cannot read
  # a .wasm by path, so they compile theirs synchronously.
  add_link_options(-sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  add_subdirectory(tests/fixture)
  add_subdirectory(tests)
endif()
