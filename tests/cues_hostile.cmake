# Cues under attack in the real program, on an X server of the test's own.
gk_test(test_cues_hostile test_cues_hostile.cpp LIBS gk_fixture)
target_compile_definitions(test_cues_hostile PRIVATE GK_PROGRAM="$<TARGET_FILE:gorvante-keldro>")
add_dependencies(test_cues_hostile gorvante-keldro)
