gk_test(test_records_kept test_records_kept.cpp LIBS gk_fixture)
target_link_libraries(test_records_kept PRIVATE ${CMAKE_DL_LIBS})
