# The page in headless Chromium, through the DevTools protocol: one browser for every case.
find_program(GK_NODE node REQUIRED)
add_test(NAME web_page COMMAND ${GK_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/test_page.js ${GK_WEB_STAGE})
set_tests_properties(web_page PROPERTIES TIMEOUT 300 RESOURCE_LOCK web_port)
