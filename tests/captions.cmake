gk_test(test_captions test_captions.cpp LIBS gk_fixture)
