# The Windows front-end's painting and fonts, into bitmaps under Wine.
gk_test(test_win32 test_win32.cpp LIBS gk_win32)
