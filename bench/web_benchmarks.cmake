# The browser build's floor for bench/web_measure.js: a page with the smallest
# emscripten program that paints, compiled and linked with the game's flags.
add_executable(web-floor ${PROJECT_SOURCE_DIR}/bench/web_floor.cpp)
set_target_properties(web-floor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench/web-floor)
target_link_options(web-floor PRIVATE ${GK_WEB_LINK_OPTIONS})
add_custom_command(TARGET web-floor POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/bench/web_floor.html
    ${PROJECT_BINARY_DIR}/bench/web-floor/index.html
  VERBATIM)
