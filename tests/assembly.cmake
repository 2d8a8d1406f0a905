gk_test(test_assembly test_assembly.cpp LIBS gk_fixture)
