// gk-bench: the rules' handlers, a whole game in virtual time, the repaints and
// the real clock. Figures only; nothing here passes or fails.
#include "assets/assets.h"
#include "fixture.h"
#include "qt/fonts.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

// A whole five-stage game, every monster struck, in virtual time: the rules
// alone. record=1 sets a new record, so it includes writing the score file.
void BM_WholeGame(benchmark::State& state) {
    const bool record = state.range(0) != 0;
    long long score = 0;
    game::Millis virtualTime = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<fixture::World>(record ? "" : fixture::UnbeatenRecords);
        state.ResumeTiming();
        score = w->playPerfectGame(1);
        state.PauseTiming();
        if (w->s.stage != 6 || !w->form.Picture1.visible) state.SkipWithError("the game did not reach ALL CLEAR");
        virtualTime = w->timers.now();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["score"] = double(score);
    state.counters["virtual_s"] = double(virtualTime) / 1000;
}
BENCHMARK(BM_WholeGame)->ArgName("record")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Offscreen and silent whatever the shell says: the figures depend on neither a display nor a speaker.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    QApplication app(argc, argv);
    gk_init_assets();
    qtui::registerFonts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
