// The strike's cue as the program plays it through SDL (its dummy driver): what the
// user-interface thread pays for PlaySound, what the player's thread then does with a
// cue it has decoded before, and the one decode each file costs.
#include "audio/cue_decoder.h"
#include "audio/sdl_player.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace {

const std::string file = GK_SOURCE_DIR "/wav/b.wav";

// The call alone, on the caller's thread; the player catches up between calls.
void BM_PlaySound(benchmark::State& state) {
    audio::SdlPlayer sound([] {});
    sound.start();
    sound.settle();
    if (!sound.open()) {
        state.SkipWithError("SDL opened no audio device");
        return;
    }
    double worst = 0, over = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sound.playFile(file);
        const auto t1 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        worst = std::max(worst, s);
        over += s > 1e-3;
        sound.settle();
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["over_1ms"] = over;
}
BENCHMARK(BM_PlaySound)->UseManualTime();

// The call and the player's work: the file's identity checked, the kept cue queued.
void BM_PlaySoundCarriedOut(benchmark::State& state) {
    audio::SdlPlayer sound([] {});
    sound.start();
    sound.settle();
    for (auto _ : state) {
        sound.playFile(file);
        sound.settle();
    }
}
BENCHMARK(BM_PlaySoundCarriedOut);

// The first play of a file: read, decoded and converted to the device's format.
void BM_DecodeCue(benchmark::State& state) {
    SDL_AudioSpec spec{};
    spec.freq = 44100;
    spec.format = AUDIO_S16SYS;
    spec.channels = 2;
    for (auto _ : state) benchmark::DoNotOptimize(audio::loadCue(file, spec));
}
BENCHMARK(BM_DecodeCue);

} // namespace
