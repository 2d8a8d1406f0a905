# The front-end cases, written once, run against each front-end's real windows.
add_library(gk_frontend_cases STATIC frontend/cases.cpp)
target_link_libraries(gk_frontend_cases PUBLIC gk_game gk_fixture)
target_include_directories(gk_frontend_cases PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/frontend)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # Real windows take the focus only on a display: one run of every case on an
  # X server of its own, in a Wine prefix of its own, whose processes end with it.
  add_executable(test_frontend_win32 frontend/test_frontend_win32.cpp)
  target_link_libraries(test_frontend_win32 PRIVATE gk_frontend_cases gk_win32 gk_fixture GTest::gtest GTest::gtest_main)
  add_test(NAME frontend_win32 COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-x-run.sh $<TARGET_FILE:test_frontend_win32>)
  set_tests_properties(frontend_win32 PROPERTIES
    ENVIRONMENT "WINEPREFIX=${PROJECT_BINARY_DIR}/wine-frontend" TIMEOUT 300)
else()
  find_package(Qt6 REQUIRED COMPONENTS Test)
  gk_test(test_frontend_qt frontend/test_frontend_qt.cpp LIBS gk_frontend_cases gk_qt gk_fixture Qt6::Test)
endif()
