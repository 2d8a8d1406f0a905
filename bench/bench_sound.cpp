// The strike's cue as the program plays it: read from disk, converted and queued
// through SDL (its dummy driver), which every strike pays on top of the rules.
#include "audio/sdl_player.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

void BM_PlaySound(benchmark::State& state) {
    audio::SdlPlayer sound([] {});
    sound.start();
    if (!sound.open()) {
        state.SkipWithError("SDL opened no audio device");
        return;
    }
    const std::string file = GK_SOURCE_DIR "/wav/b.wav";
    for (auto _ : state) sound.playFile(file);
}
BENCHMARK(BM_PlaySound);

} // namespace
