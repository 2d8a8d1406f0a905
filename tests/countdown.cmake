gk_test(test_countdown test_countdown.cpp LIBS gk_fixture)
