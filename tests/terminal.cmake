# HACKING's smallest front-end, built and played as written there: START, a
# strike, END, and the listing in HACKING.md kept the same as this file.
add_executable(terminal_frontend terminal/terminal_frontend.cpp)
target_link_libraries(terminal_frontend PRIVATE gk_game)
add_test(NAME terminal_frontend COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/terminal/play_test.sh $<TARGET_FILE:terminal_frontend>
  ${PROJECT_SOURCE_DIR}/HACKING.md ${CMAKE_CURRENT_SOURCE_DIR}/terminal/terminal_frontend.cpp)
