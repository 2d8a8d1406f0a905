# A random player through thousands of whole games in virtual time.
gk_test(test_monkey test_monkey.cpp LIBS gk_fixture)
