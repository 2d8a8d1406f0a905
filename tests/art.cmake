# The pictures: redrawn by make-art, they must match the committed ones.
gk_test(test_art test_art.cpp LIBS Qt6::Gui)
add_dependencies(test_art make-art)
target_compile_definitions(test_art PRIVATE MAKE_ART="$<TARGET_FILE:make-art>")
