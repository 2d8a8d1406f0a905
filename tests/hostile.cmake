# Hostile score files and folders, in virtual time and with the real program.
gk_test(test_hostile test_hostile.cpp LIBS gk_fixture)
target_compile_definitions(test_hostile PRIVATE GK_PROGRAM="$<TARGET_FILE:gorvante-keldro>")
add_dependencies(test_hostile gorvante-keldro)
