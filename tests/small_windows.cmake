gk_test(test_windows test_windows.cpp LIBS gk_fixture)
