# The browser page's folder in memory, under the score file, on every platform:
# it is plain C++, and the page itself is tested only end to end.
add_library(gk_records_in_memory STATIC ${PROJECT_SOURCE_DIR}/src/records/records.cpp
  ${PROJECT_SOURCE_DIR}/src/records/score_file.cpp ${PROJECT_SOURCE_DIR}/src/records/memory_files.cpp)
target_include_directories(gk_records_in_memory PUBLIC ${PROJECT_SOURCE_DIR}/src)
gk_test(test_memory_files test_memory_files.cpp LIBS gk_records_in_memory)
