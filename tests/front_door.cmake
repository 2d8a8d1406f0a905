gk_test(test_front_door test_front_door.cpp LIBS gk_fixture)
