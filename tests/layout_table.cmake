gk_test(test_layout_table test_layout_table.cpp LIBS gk_model)
