gk_test(test_play test_play.cpp LIBS gk_fixture)
