# The page in headless Chromium, through the DevTools protocol: one browser for every case.
find_program(GK_NODE node REQUIRED)
add_test(NAME web_page COMMAND ${GK_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/test_page.js ${GK_WEB_STAGE})
set_tests_properties(web_page PROPERTIES TIMEOUT 300)

# The front-end cases against the page's windows, in Chromium: a test of its
# own, built for the browser (not node) beside a page that loads it.
if(NOT TARGET gk_frontend_cases)
  add_library(gk_frontend_cases STATIC frontend/cases.cpp)
  target_link_libraries(gk_frontend_cases PUBLIC gk_game gk_fixture)
  target_include_directories(gk_frontend_cases PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/frontend)
endif()
set(gk_frontend_web ${PROJECT_BINARY_DIR}/frontend-web)
add_executable(test_frontend_web web/test_frontend_web.cpp)
target_link_libraries(test_frontend_web PRIVATE gk_frontend_cases gk_web gk_fixture GTest::gtest GTest::gtest_main)
set_target_properties(test_frontend_web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${gk_frontend_web})
# In place of the node tests' options: the browser's own file system, compiled as a page does.
set_property(TARGET test_frontend_web PROPERTY LINK_OPTIONS
  -sENVIRONMENT=web -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
  --js-library=${PROJECT_SOURCE_DIR}/src/web/page_library.js)
add_custom_command(TARGET test_frontend_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/web/frontend.html ${gk_frontend_web}/
  VERBATIM)
add_test(NAME web_frontend_cases
  COMMAND ${GK_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/run_frontend.js ${GK_WEB_STAGE} ${gk_frontend_web})
set_tests_properties(web_frontend_cases PROPERTIES TIMEOUT 300)
