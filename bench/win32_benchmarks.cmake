# Figures for the Windows build, never pass or fail: windows_measure.sh runs them under Wine.
add_executable(gk-win32-floor WIN32 ${CMAKE_CURRENT_LIST_DIR}/win32_floor.cpp)
target_compile_definitions(gk-win32-floor PRIVATE UNICODE _UNICODE)
target_link_options(gk-win32-floor PRIVATE -municode -s)
add_executable(gk-win32-clock ${CMAKE_CURRENT_LIST_DIR}/win32_clock.cpp)
target_link_libraries(gk-win32-clock PRIVATE gk_win32)
