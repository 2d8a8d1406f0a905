// The timer rules and the scheduler, in virtual time.
#include "game/timers.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::Scheduler;

namespace {

// Records the moment of every tick of every timer.
struct Log {
    Scheduler s;
    std::vector<std::pair<int, game::Millis>> ticks;
    Log() {
        // The handler captures this, so a Log has to stay where it was built; n is copied, so each
        // handler keeps its own number.
        for (int n = 1; n <= 9; ++n) s.onTick(n, [this, n] { ticks.emplace_back(n, s.now()); });
    }
    std::vector<game::Millis> of(int n) const {
        std::vector<game::Millis> t;
        for (auto [k, at] : ticks)
            if (k == n) t.push_back(at);
        return t;
    }
};

} // namespace

TEST(Timers, RulesOfTheTimerTable) {
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so each case reaches the
        // timer through the Scheduler it is handed.
        void (*act)(Scheduler&); // at 0 ms, then again at 250 ms
        void (*again)(Scheduler&);
        std::vector<game::Millis> ticks; // of Timer1 within 1000 ms
    };
    const Case cases[] = {
        {"interval 0 is silent though enabled",
         [](Scheduler& s) { s.timer(1).setEnabled(true); },
         [](Scheduler&) {},
         {}},
        {"disabled with an interval is silent",
         [](Scheduler& s) { s.timer(1).setInterval(100); },
         [](Scheduler&) {},
         {}},
        {"runs every interval",
         [](Scheduler& s) {
             s.timer(1).setInterval(300);
             s.timer(1).setEnabled(true);
         },
         [](Scheduler&) {},
         {300, 600, 900}},
        {"enabling a running timer changes nothing",
         [](Scheduler& s) {
             // The next tick is due at 300, and enabling again at 250 leaves it there; a restart
             // would give 550 and 850 instead.
             s.timer(1).setInterval(300);
             s.timer(1).setEnabled(true);
         },
         [](Scheduler& s) { s.timer(1).setEnabled(true); },
         {300, 600, 900}},
        {"giving an interval restarts the period",
         [](Scheduler& s) {
             // Even the same interval counts as a new one: set again at 250, it drops the tick due
             // at 300 and gives 250 + 300 = 550, then 850; 1150 lies past the end.
             s.timer(1).setInterval(300);
             s.timer(1).setEnabled(true);
         },
         [](Scheduler& s) { s.timer(1).setInterval(300); },
         {550, 850}},
        {"re-enabling a stopped timer restarts the period",
         [](Scheduler& s) {
             s.timer(1).setInterval(300);
             s.timer(1).setEnabled(true);
         },
         [](Scheduler& s) {
             // Off and on within one moment is still a fresh start, so the 250 ms already waited
             // are lost and the first tick comes at 550.
             s.timer(1).setEnabled(false);
             s.timer(1).setEnabled(true);
         },
         {550, 850}},
        {"interval 0 stops it",
         [](Scheduler& s) {
             // The ticks at 100 and 200 precede the change at 250. The timer stays enabled, so the
             // zero interval alone keeps the tick at 300 away.
             s.timer(1).setInterval(100);
             s.timer(1).setEnabled(true);
         },
         [](Scheduler& s) { s.timer(1).setInterval(0); },
         {100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        c.act(log.s);
        log.s.advance(250);
        c.again(log.s);
        log.s.advance(750);
        EXPECT_EQ(log.of(1), c.ticks);
    }
}

TEST(Timers, TiesFireInTimerOrderAndEachTickAtItsOwnTime) {
    Log log;
    // Started in the order 3, 1, 2, so the order of firing at 200 can only come from the timer
    // numbers. Timer3's tick at 100 must also log 100, although one advance covers the whole 200
    // ms.
    for (int n : {3, 1, 2}) {
        log.s.timer(n).setInterval(n == 3 ? 100 : 200);
        log.s.timer(n).setEnabled(true);
    }
    log.s.advance(200);
    const std::vector<std::pair<int, game::Millis>> expected{{3, 100}, {1, 200}, {2, 200}, {3, 200}};
    EXPECT_EQ(log.ticks, expected);
}

TEST(Timers, ATickThatStopsAnotherDueAtTheSameMomentSilencesIt) {
    Scheduler s;
    int second = 0;
    // Both timers are due at 100 and the lower number goes first, so Timer2 is already due when it
    // is disabled. A scheduler that gathered the due timers beforehand and fired them all would
    // count one tick.
    s.onTick(1, [&] { s.timer(2).setEnabled(false); });
    s.onTick(2, [&] { ++second; });
    for (int n : {1, 2}) {
        s.timer(n).setInterval(100);
        s.timer(n).setEnabled(true);
    }
    s.advance(1000);
    EXPECT_EQ(second, 0);
}

TEST(Timers, ALateRealClockFiresOnceAndKeepsThePhase) {
    Log log;
    log.s.timer(2).setInterval(400);
    log.s.timer(2).setEnabled(true);
    log.s.catchUpTo(1700); // four periods late
    // Ticks were due at 400, 800, 1200 and 1600, but the late clock gives one for all four. The
    // next is due at 2000, a multiple of 400, not at 1700 + 400 = 2100.
    EXPECT_EQ(log.of(2).size(), 1u);
    EXPECT_EQ(log.s.timer(2).due(), 2000);
    log.s.catchUpTo(2000);
    EXPECT_EQ(log.of(2).size(), 2u);
}

TEST(Timers, NextDueIsTheEarliestRunningTimerAndNoneWhenIdle) {
    Scheduler s;
    EXPECT_EQ(s.nextDue(), -1);
    // An interval alone does not make a timer run, so there is still nothing to wait for.
    s.timer(4).setInterval(100);
    EXPECT_EQ(s.nextDue(), -1);
    s.timer(4).setEnabled(true);
    s.timer(9).setInterval(1);
    s.timer(9).setEnabled(true);
    EXPECT_EQ(s.nextDue(), 1);
    s.halt();
    EXPECT_EQ(s.nextDue(), -1);
}

TEST(Timers, AHandlerThatRunsTimeItselfLeavesTheOuterRunConsistent) {
    // A modal box opened inside a tick lets time pass in its own loop.
    Scheduler s;
    std::vector<game::Millis> fast;
    bool opened = false;
    s.onTick(1, [&] {
        // The flag is set before time runs on, so later ticks of Timer1 do not open a second box
        // and push the clock past 600.
        if (!opened) {
            opened = true;
            s.advance(500);
        }
    });
    s.onTick(5, [&] { fast.push_back(s.now()); });
    s.timer(1).setInterval(100);
    s.timer(1).setEnabled(true);
    s.timer(5).setInterval(50);
    s.timer(5).setEnabled(true);
    s.advance(200);
    // The tick at 100 runs 500 ms of its own and ends at 600, past the outer target of 200; the
    // outer run must not set the clock back.
    EXPECT_EQ(s.now(), 600);
    ASSERT_FALSE(fast.empty());
    EXPECT_TRUE(std::is_sorted(fast.begin(), fast.end()));
    EXPECT_EQ(fast.back(), 600);
}

TEST(Timers, ATimerWhoseHandlerStillRunsTicksAgainOnlyAfterItReturnsOnItsOldBeat) {
    // Timer8's first tick opens a box for 5 s, whose own loop drives the clock
    // (in virtual time or in real time); Timer5 goes on meanwhile.
    for (bool real : {false, true}) {
        SCOPED_TRACE(real ? "real clock" : "virtual time");
        Scheduler s;
        std::vector<game::Millis> slow, fast;
        int depth = 0, deepest = 0;
        // advance takes a duration and catchUpTo a moment. The duration is worked out at each
        // call, so the one made inside the handler at 2000 advances by 5000.
        auto runTo = [&](game::Millis t) { real ? s.catchUpTo(t) : s.advance(t - s.now()); };
        s.onTick(8, [&] {
            slow.push_back(s.now());
            deepest = std::max(deepest, ++depth);
            if (slow.size() == 1) runTo(7000);
            --depth;
        });
        s.onTick(5, [&] { fast.push_back(s.now()); });
        s.timer(8).setInterval(2000);
        s.timer(8).setEnabled(true);
        s.timer(5).setInterval(50);
        s.timer(5).setEnabled(true);
        runTo(2000);
        EXPECT_EQ(deepest, 1);
        // The handler returned at 7000, beyond this run's target of 2000, so the overdue tick
        // waits for the next run.
        EXPECT_EQ(slow, std::vector<game::Millis>{2000});
        ASSERT_FALSE(fast.empty());
        EXPECT_EQ(fast.back(), 7000);
        EXPECT_NE(s.nextDue(), -1);
        // Late: the ticks due at 4000 and 6000 come as one, in virtual time
        // at the moment the handler returned, in real time when the clock next looks.
        const game::Millis late = real ? 7001 : 7000;
        runTo(7001);
        EXPECT_EQ(slow, (std::vector<game::Millis>{2000, late}));
        runTo(8000); // and the beat is kept
        EXPECT_EQ(slow, (std::vector<game::Millis>{2000, late, 8000}));
    }
}

TEST(Timers, ATimerHeldPastItsHandlerTicksAgainOnlyOnceReleasedOnItsOldBeat) {
    // Timer8's first tick starts a routine that waits for a box; the clock
    // runs on from outside (the event loop) for 5 s until it is answered.
    for (bool real : {false, true}) {
        SCOPED_TRACE(real ? "real clock" : "virtual time");
        Scheduler s;
        std::vector<game::Millis> slow, fast;
        std::vector<int> runningInHandler;
        int changes = 0;
        auto runTo = [&](game::Millis t) { real ? s.catchUpTo(t) : s.advance(t - s.now()); };
        s.onTick(8, [&] {
            slow.push_back(s.now());
            runningInHandler.push_back(s.running());
            if (slow.size() == 1) s.hold(s.running());
        });
        s.onTick(5, [&] { fast.push_back(s.now()); });
        s.timer(8).setInterval(2000);
        s.timer(8).setEnabled(true);
        s.timer(5).setInterval(50);
        s.timer(5).setEnabled(true);
        s.onChange([&] { ++changes; });
        runTo(2000);
        for (game::Millis t = 2050; t <= 7000; t += 50) runTo(t);
        EXPECT_EQ(s.running(), 0);
        EXPECT_EQ(slow, std::vector<game::Millis>{2000});
        ASSERT_FALSE(fast.empty());
        EXPECT_EQ(fast.back(), 7000);
        EXPECT_EQ(s.nextDue(), 7050) << "the clock does not wait for the held timer";
        s.release(8);
        EXPECT_EQ(changes, 1) << "a real clock is re-armed";
        // Late: the ticks due at 4000 and 6000 come as one when the clock next looks.
        const game::Millis late = real ? 7001 : 7000;
        runTo(7001);
        EXPECT_EQ(slow, (std::vector<game::Millis>{2000, late}));
        runTo(8000); // and the beat is kept
        EXPECT_EQ(slow, (std::vector<game::Millis>{2000, late, 8000}));
        EXPECT_EQ(runningInHandler, std::vector<int>(3, 8));
    }
}

TEST(Timers, WhileAHandlerRunsItsTimerIsNotWhatTheClockWaitsFor) {
    // A real clock armed inside the modal loop must not spin on the busy timer.
    Scheduler s;
    std::vector<game::Millis> seen;
    s.onTick(8, [&] {
        s.catchUpTo(s.now() + 4000);
        // Read while the handler is still running at 6000: Timer8's own beat at 4000 has passed,
        // but the answer is Timer5's next tick, 6000 + 50.
        seen.push_back(s.nextDue());
    });
    s.onTick(5, [] {});
    s.timer(8).setInterval(2000);
    s.timer(8).setEnabled(true);
    s.timer(5).setInterval(50);
    s.timer(5).setEnabled(true);
    s.catchUpTo(2000);
    EXPECT_EQ(seen, std::vector<game::Millis>{6050});
}
