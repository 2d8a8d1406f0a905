# The Windows front-end's painting and fonts, into bitmaps under Wine, with the
# program's own resources (its pictures).
gk_test(test_win32 test_win32.cpp LIBS gk_win32)
target_sources(test_win32 PRIVATE ${PROJECT_BINARY_DIR}/gorvante-keldro.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/gorvante-keldro.rc PROPERTIES GENERATED TRUE)
# The pictures the resources name are made for the program.
add_dependencies(test_win32 gorvante-keldro)
