# The score file on Windows, under Wine: the Linux file's cases are POSIX ones.
gk_test(test_records test_records_win32.cpp LIBS gk_records)
