gk_test(test_model test_model.cpp LIBS gk_model)
