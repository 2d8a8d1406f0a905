# The desktop build for Linux: the Qt front-end, the SDL sound player, the
# program, its packaging, and every test and benchmark.
include(GNUInstallDirs)
# Debian keeps games' programs apart from the system's: <prefix>/games.
set(GK_BINDIR games CACHE PATH "Where the game's programs install, under the prefix")
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(SDL2 REQUIRED)
set(CMAKE_AUTOMOC ON)

include(cmake/rules.cmake)
# Pictures and cues are ours, made by the generators in these folders.
add_subdirectory(assets)
add_subdirectory(wav)
add_subdirectory(src/audio)
add_subdirectory(src/qt)
add_subdirectory(src/app)
add_subdirectory(packaging)

include(CTest)
option(GK_BENCH "Build the benchmarks" ON)
if(BUILD_TESTING OR GK_BENCH)
  add_subdirectory(tests/fixture)
endif()
if(BUILD_TESTING)
  add_subdirectory(tests)
endif()
if(GK_BENCH)
  add_subdirectory(bench)
endif()
