gk_test(test_panel_text test_panel_text.cpp LIBS gk_fixture)
