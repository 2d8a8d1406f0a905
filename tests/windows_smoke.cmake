# The real program, unzipped, under Wine on its own X server, with a prefix of its own.
add_test(NAME windows_smoke
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_smoke.sh ${GK_STAGE} ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh
    ${PROJECT_BINARY_DIR}/wine-smoke)
set_tests_properties(windows_smoke PROPERTIES LABELS smoke TIMEOUT 300 RUN_SERIAL TRUE)
