gk_test(test_timers test_timers.cpp LIBS gk_game)
