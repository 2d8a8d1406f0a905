gk_test(test_carry_over test_carry_over.cpp LIBS gk_fixture)
