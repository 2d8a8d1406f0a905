gk_test(test_boxes test_boxes.cpp LIBS gk_fixture)
