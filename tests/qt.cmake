find_package(Qt6 REQUIRED COMPONENTS Test)
gk_test(test_qt test_qt.cpp LIBS gk_qt gk_fixture Qt6::Test)
# The title bars a real window manager draws for the three windows.
add_test(NAME title_bar COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/title_bar_test.sh $<TARGET_FILE:gorvante-keldro>)
set_tests_properties(title_bar PROPERTIES SKIP_RETURN_CODE 77)
# The taskbar entries under a window manager with a taskbar.
add_test(NAME taskbar COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/taskbar_test.sh $<TARGET_FILE:gorvante-keldro>)
set_tests_properties(taskbar PROPERTIES SKIP_RETURN_CODE 77)
# The high-score window stands for the game while the main window is hidden, under two window managers.
foreach(wm icewm metacity)
  add_test(NAME stand_in_${wm} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/stand_in_test.sh $<TARGET_FILE:gorvante-keldro> ${wm})
  set_tests_properties(stand_in_${wm} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()
