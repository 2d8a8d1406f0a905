# The rules and their tests alone, with no front-end: nothing of Qt, SDL or
# any other toolkit is looked for, so a new front-end's author (or a machine
# without them) builds and tests the shared layers first.
include(cmake/rules.cmake)

include(CTest)
if(BUILD_TESTING)
  add_subdirectory(tests/fixture)
  add_subdirectory(tests)
endif()
