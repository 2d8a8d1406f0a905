# The cues and the SDL audio service that plays them.
gk_test(test_sound test_sound.cpp LIBS gk_audio SDL2::SDL2)
target_compile_definitions(test_sound PRIVATE MAKE_CUES="$<TARGET_FILE:make-cues>")
add_dependencies(test_sound make-cues)

# The player in a process that links no sound library, so a test can see what it maps.
add_executable(sound-loading-probe sound_loading_probe.cpp)
target_link_libraries(sound-loading-probe PRIVATE gk_audio)
target_compile_definitions(test_sound PRIVATE LOADING_PROBE="$<TARGET_FILE:sound-loading-probe>")
add_dependencies(test_sound sound-loading-probe)
