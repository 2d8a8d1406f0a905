gk_test(test_records_check test_records_check.cpp LIBS gk_fixture)
