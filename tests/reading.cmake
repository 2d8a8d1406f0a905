gk_test(test_reading test_reading.cpp LIBS gk_fixture)
