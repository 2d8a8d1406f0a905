gk_test(test_faces test_faces.cpp LIBS gk_model)
