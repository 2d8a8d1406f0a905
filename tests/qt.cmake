find_package(Qt6 REQUIRED COMPONENTS Test)
gk_test(test_qt test_qt.cpp LIBS gk_qt gk_fixture Qt6::Test)
