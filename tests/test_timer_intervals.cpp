// Every timer's interval, exactly: as the window is designed, and as felt,
// the first tick of each coming neither a millisecond early nor late.
#include "steered_play.h"
#include <functional>
#include <gtest/gtest.h>

using fixture::World;

TEST(TimerIntervals, TheNineTimersAsDesigned) {
    struct Row {
        int timer, interval;
        bool enabled;
    };
    const Row rows[] = {
        {1, 0, true},   {2, 0, true},    {3, 0, true},     {4, 100, false}, {5, 50, false},
        {6, 50, false}, {7, 100, false}, {8, 2000, false}, {9, 1, false},
    };
    World w;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.timer);
        EXPECT_EQ(w.timers.timer(r.timer).interval(), r.interval);
        EXPECT_EQ(w.timers.timer(r.timer).enabled(), r.enabled);
    }
}

// From the moment a rule starts a timer, nothing of its tick shows one
// millisecond before its interval, and the tick shows at the interval.
TEST(TimerIntervals, EachFirstTickComesExactlyOneIntervalAfterItsStart) {
    struct Case {
        const char* what;
        int timer, interval;
        std::function<void(World&)> start;     // starts the timer at this moment
        std::function<long long(World&)> seen; // what its tick changes
    };
    auto play = [](World& w) { w.startAndPlay(); };
    auto strike = [](World& w) {
        w.startAndPlay();
        ASSERT_TRUE(w.strikeNext());
    };
    auto miss = [](World& w) {
        w.startAndPlay();
        w.clickOn(*w.form.Hole[w.emptyHole()]);
    };
    auto special = [](World& w) {
        w.startAndPlay();
        w.s.kiai = 0;
        w.game.KeyDown(game::vk::Right);
    };
    const Case cases[] = {
        {"spawn", 1, 1000, play, [](World& w) { return w.shownMonster(); }},
        {"clock", 2, 400, play, [](World& w) { return w.game.time(); }},
        {"countdown", 3, 1000, [](World& w) { w.start(); }, [](World& w) { return w.s.readyCount; }},
        {"special move", 4, 100, special, [](World& w) { return w.s.specialTicks; }},
        {"enemy gauge drain", 5, 50, strike, [](World& w) { return w.s.enemyHpShown; }},
        {"spirit gauge settle", 6, 50, miss, [](World& w) { return w.s.dmgShown; }},
        {"hit flash", 7, 100, strike, [](World& w) { return w.s.flashTicks; }},
        {"results tally", 8, 2000,
         [](World& w) {
             w.startAndPlay();
             steered::clearingStrike(w);
         },
         [](World& w) { return w.s.tallyTicks; }},
        {"gauge refill", 9, 1, [](World& w) { w.start(); }, [](World& w) { return w.s.fillLevel; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        c.start(w);
        EXPECT_EQ(w.timers.timer(c.timer).interval(), c.interval);
        EXPECT_TRUE(w.timers.timer(c.timer).running());
        const long long at0 = c.seen(w);
        w.advance(c.interval - 1);
        EXPECT_EQ(c.seen(w), at0);
        w.advance(1);
        EXPECT_NE(c.seen(w), at0);
    }
}
