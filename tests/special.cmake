gk_test(test_special test_special.cpp LIBS gk_fixture)
