gk_test(test_records test_records.cpp LIBS gk_records)
