gk_test(test_paint test_paint.cpp LIBS gk_paint)
