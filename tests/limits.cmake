gk_test(test_limits test_limits.cpp LIBS gk_fixture)
