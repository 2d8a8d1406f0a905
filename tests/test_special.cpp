// The charge gauge, the key guard and the two special moves, in virtual time.
#include "fixture.h"
#include <array>
#include <gtest/gtest.h>

using fixture::World;
namespace vk = game::vk;

namespace {
// kiai counts down: 100 is an empty gauge and 0 a full one. Writing the field directly bypasses
// the key handling that would update Label4, so the caption is set here to keep the two in step.
void fillGauge(World& w) {
    w.s.kiai = 0;
    w.form.Label4.setCaption("MAX");
}
} // namespace

TEST(Keys, TheGuardIgnoresKeysOutsidePlay) {
    struct Case {
        const char* phase;
        void (*into)(World&);
    };
    // Each entry takes a fresh World into one phase in which keys must have no effect. The lambdas
    // capture nothing, which is what lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"title screen", [](World&) {}},
        {"countdown",
         [](World& w) {
             w.start();
             w.advance(1500);
         }},
        {"GO!",
         [](World& w) {
             w.start();
             w.advance(3500);
         }},
        {"cleared",
         [](World& w) {
             w.startAndPlay();
             w.game.Clear();
         }},
        {"results",
         [](World& w) {
             w.startAndPlay();
             w.game.Clear();
             w.advance(2000);
         }},
        {"special move",
         [](World& w) {
             w.startAndPlay();
             fillGauge(w);
             // Right on a full gauge starts special 2, so the key under test arrives while a move
             // is already running.
             w.game.KeyDown(vk::Right);
         }},
    };
    for (const Case& c : cases) {
        for (int key : {vk::Up, vk::Down, vk::Pad8, vk::Pad2, vk::Left, vk::Right, vk::Pad4, vk::Pad6}) {
            for (bool full : {false, true}) {
                SCOPED_TRACE(std::string(c.phase) + " key " + std::to_string(key) + (full ? " full" : ""));
                World w;
                c.into(w);
                // This comes after the phase is set up, because starting the special move empties
                // the gauge. Left and Right do nothing on an empty gauge even in play, so only the
                // full runs show that the guard stops them.
                if (full) fillGauge(w);
                // A copy of the state, so the checks compare against whatever the phase left
                // behind. In the special move phase, for example, special must stay 2 rather than
                // be 0.
                const game::GameState before = w.s;
                const std::string time = w.form.Nokori.caption;
                const int beeps = w.sound.beeps;
                w.game.KeyDown(key);
                EXPECT_EQ(w.s.kiai, before.kiai);
                EXPECT_EQ(w.s.special, before.special);
                EXPECT_EQ(w.form.Nokori.caption, time);
                EXPECT_EQ(w.sound.beeps, beeps);
            }
        }
    }
}

TEST(Keys, WhatEachKeyDoesInPlay) {
    struct Case {
        int key;
        bool full;
        // kiai and special are the values expected after the press; timeCost is what the press
        // takes off the starting time of 99.
        int kiai, special, timeCost;
    };
    // Up, Down, Pad8 and Pad2 buy one point of charge with one unit of time: kiai goes from 100 to
    // 99 and time from 99 to 98. On a full gauge Up costs nothing, and kiai stays at 0 instead of
    // going negative.
    const Case cases[] = {
        {vk::Up, false, 99, 0, 1},    {vk::Down, false, 99, 0, 1},  {vk::Pad8, false, 99, 0, 1},
        {vk::Pad2, false, 99, 0, 1},  {vk::Left, false, 100, 0, 0}, {vk::Right, false, 100, 0, 0},
        {vk::Pad4, false, 100, 0, 0}, {65, false, 100, 0, 0},       {vk::Left, true, 100, 1, 0},
        {vk::Pad4, true, 100, 1, 0},  {vk::Right, true, 100, 2, 0}, {vk::Pad6, true, 100, 2, 0},
        {vk::Up, true, 0, 0, 0},      {13, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.full ? " full" : ""));
        World w;
        w.startAndPlay();
        // Only the field is set, not the caption, so these rows also show that a special starts on
        // kiai alone, whatever Label4 says.
        w.s.kiai = c.full ? 0 : 100;
        w.game.KeyDown(c.key);
        EXPECT_EQ(w.s.kiai, c.kiai);
        EXPECT_EQ(w.s.special, c.special);
        EXPECT_EQ(w.game.time(), 99 - c.timeCost);
        EXPECT_EQ(w.timer(4).enabled(), c.special != 0);
        EXPECT_EQ(w.sound.beeps, c.special != 0 ? 1 : 0);
        // Starting a move spends the whole gauge at once: kiai is back at 100, the label at 0%,
        // and the gauge box is left white with no drawing on it.
        if (c.special) {
            EXPECT_EQ(w.form.Label4.caption, "0%");
            EXPECT_EQ(w.form.Spg.box().background(), model::rgb(255, 255, 255));
            EXPECT_TRUE(w.form.Spg.box().drawing().empty());
        }
    }
}

TEST(Keys, NinetyNineChargePressesEndTheGameByTimeOverOnTheLastPress) {
    for (bool fillsOnLast : {false, true}) {
        SCOPED_TRACE(fillsOnLast);
        World w;
        w.startAndPlay();
        // Starting from 100, 99 presses leave kiai at 1, which reads 99%. Starting from 99 they
        // leave 0, so the gauge fills on the same press that uses up the time.
        w.s.kiai = fillsOnLast ? 99 : 100; // from 99, the 99th press also fills the gauge
        // Virtual time is not advanced between presses, so the drop from 99 to 1 comes from the
        // presses alone and not from the clock.
        for (int press = 1; press <= 98; ++press) w.game.KeyDown(vk::Up);
        EXPECT_EQ(w.game.time(), 1);
        EXPECT_TRUE(w.box.shown.empty());
        EXPECT_EQ(w.form.Nokori.fore, model::rgb(0, 0, 0)); // a charge press leaves the colour alone
        w.game.KeyDown(vk::Down);
        EXPECT_EQ(w.game.time(), 0);
        EXPECT_EQ(w.box.texts().front(), "TIME OVER");
        EXPECT_TRUE(w.form.Picture1.visible);
        // The stop shows as an interval of 0 on both timers, so that is checked rather than their
        // enabled flags.
        EXPECT_EQ(w.timer(1).interval(), 0);
        EXPECT_EQ(w.timer(2).interval(), 0);
        EXPECT_EQ(w.form.Label4.caption, fillsOnLast ? "MAX" : "99%");
    }
}

TEST(Keys, ChargingCountsUpToMax) {
    World w;
    w.startAndPlay();
    // The label shows 100 minus kiai: the first press leaves 1 and reads 99%, the second leaves 0
    // and reads MAX instead of a number.
    w.s.kiai = 2;
    w.game.KeyDown(vk::Up);
    EXPECT_EQ(w.form.Label4.caption, "99%");
    w.game.KeyDown(vk::Up);
    EXPECT_EQ(w.form.Label4.caption, "MAX");
    // The vector comparison is order sensitive: the full box comes first, then the lighter one
    // over half its height, 165 / 2 = 82.5.
    const std::vector<model::DrawOp> spg{model::FilledBox{0, 0, 100, 165, model::rgb(0, 0, 255)},
                                         model::FilledBox{0, 0, 100, 82.5, model::rgb(100, 100, 255)}};
    EXPECT_EQ(w.form.Spg.box().drawing(), spg);
}

TEST(SuperAttack, RunsFifteenTicksAndLandsFlurryPlusMashes) {
    for (int mashes : {0, 1, 7}) {
        SCOPED_TRACE(mashes);
        World w;
        w.startAndPlay();
        w.advance(1000);
        fillGauge(w);
        w.game.KeyDown(vk::Left);
        EXPECT_FALSE(w.timer(1).enabled());
        EXPECT_FALSE(w.timer(2).enabled());
        EXPECT_EQ(w.shownMonster(), -1);
        // The flurry draws 14 amounts on the last tick, after the 15 cells of the ticks.
        game::Random probe = w.game.random;
        // The probe is a copy, so drawing from it leaves the game's own sequence alone. It must be
        // taken before the first tick, and skipping 15 values brings it to where the flurry
        // begins.
        for (int i = 0; i < 15; ++i) probe.next();
        long long expected = 150;
        // Health is rounded after every hit, not once at the end, and ties go to the even number.
        // Two draws of 0.25 take 2.5 each: 150 becomes 147.5, so 148, then 145.5, so 146; rounding
        // only at the end would give 145.
        for (int i = 0; i < 14; ++i) expected = std::llrint(expected - (probe.next() * 6 + 1));
        // Each mash is worth one point, taken off together with the flurry on the last tick.
        expected -= mashes;
        w.advance(100);
        EXPECT_TRUE(w.form.Shape8.visible);
        EXPECT_TRUE(w.form.Atack.visible);
        EXPECT_TRUE(w.form.Label7.visible);
        // The clicks have to follow the first tick, which is when Atack is known to be visible.
        for (int m = 0; m < mashes; ++m) w.clickOn(w.form.Atack);
        // A combo from mashing shows from the first press on.
        EXPECT_EQ(w.form.Ht.caption, mashes ? std::to_string(mashes) + "hit" : "");
        // Ticks 2 to 14 each show exactly one struck cell and leave health at 150, mashes
        // included; the advance after the loop is the fifteenth tick.
        for (int tick = 2; tick <= 14; ++tick) {
            w.advance(100);
            int struck = 0;
            for (auto* p : w.form.Spic) struck += p->visible;
            EXPECT_EQ(struck, 1) << tick;
            EXPECT_EQ(w.s.enemyHp, 150) << tick;
        }
        w.advance(100);
        EXPECT_EQ(w.s.enemyHp, expected);
        EXPECT_EQ(w.s.mashCount, 0);
        EXPECT_EQ(w.s.maxHit, mashes);
        EXPECT_FALSE(w.form.Atack.visible);
        EXPECT_FALSE(w.form.Shape8.visible);
        EXPECT_FALSE(w.timer(4).enabled());
        EXPECT_EQ(w.s.special, 0);
        EXPECT_TRUE(w.timer(1).running());
        EXPECT_TRUE(w.timer(5).enabled());
        for (auto* p : w.form.Spic) EXPECT_FALSE(p->visible);
        // The count is 15 for every value of mashes, so mashing adds no plays of this sound.
        EXPECT_EQ(std::count(w.sound.played.begin(), w.sound.played.end(), "wav/b.wav"), 15);
    }
}

// Rounding gives cell 0 only draws below 1/16 and cell 8 only those from about 15/16 up, while
// each cell between gets a span of 1/8. Out of 16000 ticks that is 1000 against 2000.
TEST(SuperAttack, TheStruckCellIsTheRoundedDrawTimesEightSoTheEndCellsComeUpHalfAsOften) {
    World w;
    w.startAndPlay();
    fillGauge(w);
    w.game.KeyDown(vk::Left);
    std::array<int, 9> count{};
    const int ticks = 16000;
    for (int n = 0; n < ticks; ++n) {
        w.s.specialTicks = 100; // never the last tick
        // The handler is called directly, so no virtual time passes and no other timer fires
        // between samples.
        w.game.Timer4_Timer();
        for (int i = 0; i < 9; ++i) count[i] += w.form.Spic[i]->visible;
    }
    // 1000 for each end cell, 2000 for each of the others; five standard deviations either way.
    for (int i = 0; i < 9; ++i) {
        const int expected = (i == 0 || i == 8) ? 1000 : 2000;
        // The standard deviations are sqrt(16000 * 1/16 * 15/16), about 30.6, and sqrt(16000 * 1/8
        // * 7/8), about 41.8. Five of them round up to 155 and 210.
        EXPECT_NEAR(count[i], expected, expected == 1000 ? 155 : 210) << i;
    }
}

TEST(SuperAttack, ClearsTheStageOnItsLastTick) {
    World w;
    w.startAndPlay();
    fillGauge(w);
    // The flurry's 14 hits take at least 1 each, so 5 health is gone whatever the draws are.
    w.s.enemyHp = 5;
    w.game.KeyDown(vk::Pad4);
    // Fourteen ticks of 100 ms: the board must still be hidden one tick before the end.
    w.advance(1400);
    EXPECT_FALSE(w.form.Boad.visible);
    w.advance(100);
    EXPECT_TRUE(w.form.Boad.visible);
    EXPECT_EQ(w.printed(w.form.Boad), std::vector<std::string>{"CLEAR!"});
    EXPECT_TRUE(w.timer(1).enabled());
    EXPECT_FALSE(w.timer(1).running()); // enabled but silent
    EXPECT_FALSE(w.timer(2).running());
    EXPECT_TRUE(w.timer(8).enabled());
}

TEST(SuperAttack, HolesIgnoreClicksWhileItRuns) {
    World w;
    w.startAndPlay();
    fillGauge(w);
    w.game.KeyDown(vk::Left);
    w.advance(100);
    // The hole whose struck picture is showing is skipped. In play a click on an empty hole raises
    // dmg, so dmg staying at 0 shows that the other holes are dead during the move.
    for (int i = 0; i < 9; ++i)
        if (!w.form.Spic[i]->visible) w.clickOn(*w.form.Hole[i]);
    EXPECT_EQ(w.s.dmg, 0);
}

TEST(SuperAttack, TheTimeLabelTurnsBlackAtItsEndAndRedAgainAtTheNextClockTick) {
    World w;
    w.startAndPlay();
    w.advance(400 * 75);
    // The label has to be red already, or turning black later would prove nothing.
    ASSERT_EQ(w.form.Nokori.fore, model::rgb(255, 0, 0));
    fillGauge(w);
    w.game.KeyDown(vk::Left);
    w.advance(1500);
    EXPECT_EQ(w.form.Nokori.fore, model::rgb(0, 0, 0));
    const std::string time = w.form.Nokori.caption;
    w.advance(400);
    // The changed caption proves that a clock tick happened, which ties the return to red to that
    // tick.
    EXPECT_NE(w.form.Nokori.caption, time);
    EXPECT_EQ(w.form.Nokori.fore, model::rgb(255, 0, 0));
}

TEST(Healing, RemovesThreeATickNeverBelowZeroWhilePlayGoesOn) {
    World w;
    w.startAndPlay();
    // With 2 points of damage, a tick that removes 3 has to stop at 0 rather than reach -1.
    // dmgShown is a separate field and is set to match.
    w.s.dmg = w.s.dmgShown = 2;
    fillGauge(w);
    w.game.KeyDown(vk::Right);
    // Unlike the attack, healing leaves timers 1 and 2 running.
    EXPECT_TRUE(w.timer(1).running());
    EXPECT_TRUE(w.timer(2).running());
    w.advance(100);
    EXPECT_EQ(w.s.dmg, 0);
    EXPECT_EQ(w.s.dmgShown, 0);
    EXPECT_EQ(w.form.St.box().background(), model::rgb(255, 200, 100));
    w.advance(1400);
    EXPECT_EQ(w.s.dmg, 0);
    EXPECT_FALSE(w.timer(4).enabled());
    EXPECT_EQ(w.s.special, 0);
}

TEST(Healing, AtMostFortyFiveInAllAndTheGaugeShowsTheRest) {
    World w;
    w.startAndPlay();
    w.s.dmg = w.s.dmgShown = 100;
    fillGauge(w);
    w.game.KeyDown(vk::Pad6);
    w.advance(1500);
    // 15 ticks of 3 points remove 45, so 100 becomes 55.
    EXPECT_EQ(w.s.dmg, 55);
    EXPECT_EQ(w.s.dmgShown, 55);
    // The white box is as wide as the remaining damage, 55 of 150, and is drawn after the yellow
    // strip, so it covers the strip's left part.
    const std::vector<model::DrawOp> st{model::FilledBox{0, 0, 150, 5.5, model::rgb(255, 255, 0)},
                                        model::FilledBox{0, 0, 55, 11, model::rgb(255, 255, 255)}};
    EXPECT_EQ(w.form.St.box().drawing(), st);
}

TEST(Healing, AStrikeDuringItEndsItsFlashWithPlayPausedUntilHealingEnds) {
    World w;
    w.startAndPlay();
    fillGauge(w);
    w.s.dmg = 40;
    ASSERT_TRUE(w.strikeNext());
    w.advance(300); // this flash ends before healing starts
    // Moves on to the next whole second of virtual time; from an exact second it would advance a
    // full 1000 ms, not 0.
    w.advance(1000 - (w.timers.now() % 1000));
    fillGauge(w);
    w.game.KeyDown(vk::Right);
    ASSERT_TRUE(w.strikeNext());
    const game::Millis struck = w.timers.now();
    w.advance(300);
    EXPECT_FALSE(w.timer(7).enabled());
    EXPECT_TRUE(w.timer(4).enabled());
    // The flash is over but healing is not, so both play timers stay off; they are running again
    // once timer 4 stops.
    EXPECT_FALSE(w.timer(1).enabled());
    EXPECT_FALSE(w.timer(2).enabled());
    while (w.timer(4).enabled()) w.advance(100);
    // Healing began before the strike, so what is left of it cannot exceed its full length of 15
    // ticks of 100 ms.
    EXPECT_LE(w.timers.now() - struck, 1500);
    EXPECT_TRUE(w.timer(1).running());
    EXPECT_TRUE(w.timer(2).running());
}

TEST(Healing, AMissDuringItIsRepaintedInFullAtTheNextTick) {
    World w;
    w.startAndPlay();
    fillGauge(w);
    w.game.KeyDown(vk::Right);
    // Half a tick, so the miss lands before the first healing tick, which the second 50 ms then
    // reaches.
    w.advance(50);
    w.clickOn(*w.form.Hole[w.emptyHole()]);
    const int afterMiss = w.s.dmg;
    ASSERT_GT(afterMiss, 0);
    EXPECT_TRUE(w.timer(6).enabled());
    w.advance(50);
    EXPECT_EQ(w.s.dmg, afterMiss - 3);
    // The healing tick brings dmgShown level with dmg in one step and switches off timer 6, which
    // the miss had started.
    EXPECT_EQ(w.s.dmgShown, w.s.dmg);
    EXPECT_FALSE(w.timer(6).enabled());
}
