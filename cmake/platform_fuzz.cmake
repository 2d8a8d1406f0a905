# The fuzzers under libFuzzer: the score file's reader and save need nothing
# else of the game.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
add_link_options(-fsanitize=address,undefined)
add_subdirectory(src/records)
add_subdirectory(fuzz)
