// Each handler on the rules alone: no Qt, no sound, the game in virtual time.
// Where one iteration runs a batch of ticks, per_tick gives the cost of one.
#include "fixture.h"
#include <benchmark/benchmark.h>

namespace {

using fixture::World;

void perTick(benchmark::State& state, int ticks) {
    state.counters["per_tick"] =
        benchmark::Counter(ticks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// START from the title screen; the Title that brings the screen back is measured with it.
void BM_Start(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.game.Title();
        w.game.Command3_Click();
    }
}
BENCHMARK(BM_Start);

// A click on the shown monster; putting it back at its hole is measured with it.
void BM_Strike(benchmark::State& state) {
    World w;
    w.startAndPlay();
    const int hole = 4;
    for (auto _ : state) {
        w.showMonster(hole);
        w.clickOn(*w.form.E[hole]);
    }
    if (w.s.hitCount < 1 || w.form.Boad.visible) state.SkipWithError("the clicks were not strikes");
}
BENCHMARK(BM_Strike);

// A click on an empty hole; the spirit is restored before the game would be lost.
void BM_Miss(benchmark::State& state) {
    World w;
    w.startAndPlay();
    for (auto _ : state) {
        w.clickOn(*w.form.Hole[0]);
        if (w.s.dmg > 100) w.s.dmg = w.s.dmgShown = 0;
    }
    if (w.form.Picture1.visible) state.SkipWithError("the misses ended the game");
}
BENCHMARK(BM_Miss);

void BM_SpawnTick(benchmark::State& state) {
    World w;
    w.startAndPlay();
    for (auto _ : state) w.game.Timer1_Timer();
}
BENCHMARK(BM_SpawnTick);

// The clock; it is wound back before time would run out.
void BM_ClockTick(benchmark::State& state) {
    World w;
    w.startAndPlay();
    for (auto _ : state) {
        w.game.Timer2_Timer();
        if (w.game.time() < 40) w.form.Nokori.setCaption("99");
    }
}
BENCHMARK(BM_ClockTick);

// A whole countdown: three READY?, GO!, and the tick that starts play.
void BM_CountdownTick(benchmark::State& state) {
    World w;
    w.game.Command3_Click();
    for (auto _ : state) {
        w.s.readyCount = 3;
        for (int i = 0; i < 5; ++i) w.game.Timer3_Timer();
    }
    perTick(state, 5);
}
BENCHMARK(BM_CountdownTick);

// A whole gauge refill: 30 ticks from empty to full.
void BM_RefillTick(benchmark::State& state) {
    World w;
    w.game.Command3_Click();
    for (auto _ : state) {
        w.s.fillLevel = 150;
        for (int i = 0; i < 30; ++i) w.game.Timer9_Timer();
    }
    perTick(state, 30);
}
BENCHMARK(BM_RefillTick);

// The results tally's ordinary ticks, before the one that adds the bonuses and starts the next stage.
void BM_TallyTick(benchmark::State& state) {
    World w;
    w.startAndPlay();
    w.game.Clear();
    for (auto _ : state) {
        w.s.tallyTicks = 20;
        for (int i = 0; i < 4; ++i) w.game.Timer8_Timer();
    }
    perTick(state, 4);
}
BENCHMARK(BM_TallyTick);

// Up charges the gauge at the cost of time; both are topped up before they run out.
void BM_KeyDownCharge(benchmark::State& state) {
    World w;
    w.startAndPlay();
    for (auto _ : state) {
        w.game.KeyDown(game::vk::Up);
        if (w.s.kiai <= 1) w.s.kiai = 100;
        if (w.game.time() < 40) w.form.Nokori.setCaption("99");
    }
    if (w.s.kiai == 100 && w.game.time() == 99) state.SkipWithError("the key charged nothing");
}
BENCHMARK(BM_KeyDownCharge);

} // namespace
