// The real clock: the program's own Clock driving the game in a Qt event loop,
// START pressed on the real button, wall time read from a monotonic clock.
#include "fixture.h"
#include "qt/program.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// A whole run as main() builds it, silent, with boxes answered at once.
struct RealRun {
    fixture::TempDir dir;
    fixture::RecordingSound sound;
    fixture::RecordingBox box;
    qtui::Program program{sound, &box, dir.path};
    QEventLoop loop;
    QTimer guard; // ends each run of the event loop, finished or not

    RealRun() {
        program.start();
        QCoreApplication::processEvents();
        guard.setSingleShot(true);
        guard.setTimerType(Qt::PreciseTimer);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    }
    game::Scheduler& timers() { return program.timers; }
    game::Game& game() { return program.game; }
    void pressStart() { qobject_cast<QAbstractButton*>(program.window.view().viewOf(program.form.Command3))->click(); }
    void runFor(int ms) {
        guard.start(ms);
        loop.exec();
        guard.stop();
    }
};

double ms(qint64 ns) { return double(ns) / 1e6; }

// Two seconds on the title screen: no timer may tick and none may be armed
// (next_due -1), so the process sleeps until the player acts.
void BM_RealClock_TitleIdle(benchmark::State& state) {
    RealRun run;
    int ticks = 0;
    for (int n = 1; n <= game::Scheduler::Count; ++n) run.timers().onTick(n, [&] { ++ticks; });
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        run.runFor(2000);
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
    }
    state.counters["ticks"] = ticks;
    state.counters["next_due"] = double(run.timers().nextDue());
}
BENCHMARK(BM_RealClock_TitleIdle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// From START to the last of the 30 ticks of the 1 ms timer that refill both gauges.
void BM_RealClock_Refill(benchmark::State& state) {
    RealRun run;
    QElapsedTimer wall;
    int ticks = 0;
    qint64 done = -1;
    run.timers().onTick(9, [&] {
        run.game().Timer9_Timer();
        ++ticks;
        if (!run.timers().timer(9).enabled()) {
            done = wall.nsecsElapsed();
            run.loop.quit();
        }
    });
    double worst = 0;
    for (auto _ : state) {
        run.game().Title();
        QCoreApplication::processEvents();
        ticks = 0;
        done = -1;
        wall.start();
        run.pressStart();
        if (done < 0) run.runFor(1000);
        if (done < 0 || ticks != 30) {
            state.SkipWithError("the refill did not finish in 30 ticks");
            break;
        }
        state.SetIterationTime(double(done) / 1e9);
        worst = std::max(worst, ms(done));
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_RealClock_Refill)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// 50 ticks of the 400 ms clock from the moment play starts, held against 50 x 400 ms.
void BM_RealClock_50Ticks(benchmark::State& state) {
    constexpr int Ticks = 50, Period = 400;
    RealRun run;
    QElapsedTimer wall;
    qint64 playStart = -1;
    std::vector<qint64> tickAt;
    run.timers().onTick(3, [&] {
        run.game().Timer3_Timer();
        if (playStart < 0 && run.timers().timer(2).interval() == Period) playStart = wall.nsecsElapsed();
    });
    run.timers().onTick(2, [&] {
        run.game().Timer2_Timer();
        tickAt.push_back(wall.nsecsElapsed());
        if (tickAt.size() == Ticks) run.loop.quit();
    });
    for (auto _ : state) {
        playStart = -1;
        tickAt.clear();
        wall.start();
        run.pressStart();
        run.runFor(4000 + Ticks * Period + 5000);
        if (playStart < 0 || tickAt.size() != Ticks) {
            state.SkipWithError("the clock did not tick 50 times");
            break;
        }
        const double span = ms(tickAt.back() - playStart), ideal = Ticks * Period;
        double worstLate = 0;
        for (int k = 0; k < Ticks; ++k) worstLate = std::max(worstLate, ms(tickAt[k] - playStart) - (k + 1) * Period);
        state.SetIterationTime(span / 1000);
        state.counters["wall_ms"] = span;
        state.counters["error_ms"] = span - ideal;
        state.counters["error_pct"] = 100 * (span - ideal) / ideal;
        state.counters["from_start_ms"] = ms(tickAt.back());
        state.counters["worst_late_ms"] = worstLate;
        char label[160];
        std::snprintf(label, sizeof label, "50 ticks in %.1f ms (%+.1f ms, %+.4f %%); the 50th %.1f ms after START",
                      span, span - ideal, 100 * (span - ideal) / ideal, ms(tickAt.back()));
        state.SetLabel(label);
    }
}
BENCHMARK(BM_RealClock_50Ticks)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
