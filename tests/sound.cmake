# The cues and the SDL audio service that plays them.
gk_test(test_sound test_sound.cpp LIBS gk_audio SDL2::SDL2)
target_compile_definitions(test_sound PRIVATE MAKE_CUES="$<TARGET_FILE:make-cues>")
add_dependencies(test_sound make-cues)
