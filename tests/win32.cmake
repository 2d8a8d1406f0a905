# The Windows front-end's painting and fonts, into bitmaps under Wine, with the
# program's own resources (its pictures).
gk_test(test_win32 test_win32.cpp LIBS gk_win32)
target_sources(test_win32 PRIVATE ${PROJECT_BINARY_DIR}/gorvante-keldro.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/gorvante-keldro.rc PROPERTIES GENERATED TRUE)
# The pictures the resources name are made for the program.
add_dependencies(test_win32 gorvante-keldro)
# Where the program keeps its records, with a game folder the player may not
# write: the script makes it, and runs the tests as a player who is not root.
add_executable(test_records_folder test_records_folder_win32.cpp ${PROJECT_SOURCE_DIR}/src/app/win32_records_folder.cpp)
target_link_libraries(test_records_folder PRIVATE gk_records GTest::gtest GTest::gtest_main)
add_test(NAME records_folder COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/records_folder_test.sh
  $<TARGET_FILE:test_records_folder> ${PROJECT_SOURCE_DIR}/cmake/wine-test-run.sh)
set_tests_properties(records_folder PROPERTIES TIMEOUT 120 ENVIRONMENT WINEPREFIX=${PROJECT_BINARY_DIR}/wine-tests)
# The game folder and %LOCALAPPDATA% on one read-only bind mount (root only).
add_test(NAME records_folder_mount COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/records_folder_test.sh
  $<TARGET_FILE:test_records_folder> ${PROJECT_SOURCE_DIR}/cmake/wine-test-run.sh mount)
set_tests_properties(records_folder_mount PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
  ENVIRONMENT WINEPREFIX=${PROJECT_BINARY_DIR}/wine-tests)
