# The Windows build: the rules, the records with Win32 file calls, the Win32
# front-end and the rules' tests, which run under Wine through CTest's
# cross-compiling emulator.
enable_language(RC)
# mingw-w64's GCC 12 reports a string concatenation in the layout tables as an
# overlapping copy at -O3 (GCC bug 105329); the code is right.
add_compile_options(-Wno-restrict)
include(cmake/rules.cmake)
add_subdirectory(src/win32)
include(src/app/win32_program.cmake)
include(bench/win32_benchmarks.cmake)

include(CTest)
if(BUILD_TESTING)
  # Debian ships GoogleTest as sources: built here with the cross compiler.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # The tests' Wine prefix is this build tree's, made on first use, so that a
  # check of another tree running beside this one has a prefix of its own.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env WINEPREFIX=${PROJECT_BINARY_DIR}/wine-tests
    ${PROJECT_SOURCE_DIR}/cmake/wine-test-run.sh)
  add_subdirectory(tests/fixture)
  add_subdirectory(tests)
endif()
