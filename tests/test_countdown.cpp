// START, the stage reset and the countdown, in virtual time.
#include "fixture.h"
#include <gtest/gtest.h>

using fixture::World;

// Drives the game in a fixture World whose clock moves only when a test advances it, then compares
// game state, widgets and numbered timers with exact values. Each test builds its own World, so
// nothing carries over between them. Some follow a press of START through the gauge refill and the
// countdown; others set a stage by hand and call mo() directly to see what a stage reset changes
// or leaves alone. State set by hand must come before that call, since the reset acts on what it
// finds.
TEST(Countdown, TimelineFromThePressOfStart) {
    World w;
    w.start();
    // `at` counts from the press of START, not from the step before, and `cues` is the whole list
    // played up to then.
    struct Step {
        game::Millis at;
        std::vector<std::string> boad; // printed on Boad; empty with Boad hidden
        bool boadShown;
        int timer1, timer2, timer3;
        std::vector<std::string> cues; // played so far
    };
    // Times sit on both sides of a change, such as 3999 and 4000, to pin it to the millisecond. At
    // 4000 the timers swap roles: 3 drops to 0 as 1 and 2 get their intervals.
    const std::vector<Step> steps{
        {0, {"READY?"}, true, 0, 0, 1000, {}},
        {999, {"READY?"}, true, 0, 0, 1000, {}},
        {1000, {"READY?"}, true, 0, 0, 1000, {}},
        {2000, {"READY?"}, true, 0, 0, 1000, {}},
        {3000, {"GO!"}, true, 0, 0, 1000, {"wav/d.wav"}},
        {3999, {"GO!"}, true, 0, 0, 1000, {"wav/d.wav"}},
        {4000, {}, false, 1000, 400, 0, {"wav/d.wav"}},
    };
    game::Millis now = 0;
    for (const Step& st : steps) {
        // Turns absolute times into differences, so the steps must stay in ascending order.
        w.advance(st.at - now);
        now = st.at;
        SCOPED_TRACE(st.at);
        EXPECT_EQ(w.printed(w.form.Boad), st.boad);
        EXPECT_EQ(w.form.Boad.visible, st.boadShown);
        EXPECT_EQ(w.timer(1).interval(), st.timer1);
        EXPECT_EQ(w.timer(2).interval(), st.timer2);
        EXPECT_EQ(w.timer(3).interval(), st.timer3);
        EXPECT_EQ(w.sound.played, st.cues);
    }
    EXPECT_TRUE(w.timer(1).running());
    EXPECT_TRUE(w.timer(2).running());
    EXPECT_EQ(w.shownMonster(), -1); // the first monster shows one spawn interval later
    w.advance(1000);
    // The hole is drawn at random, so any index from 0 up will do.
    EXPECT_GE(w.shownMonster(), 0);
}

TEST(Countdown, RefillTakesBothGaugesFromWhiteToFullInThirtyTicks) {
    World w;
    w.start();
    EXPECT_EQ(w.form.St.box().background(), model::rgb(255, 255, 255));
    EXPECT_EQ(w.form.Hp.box().background(), model::rgb(255, 255, 255));
    EXPECT_TRUE(w.form.St.box().drawing().empty());
    for (int tick = 1; tick <= 30; ++tick) {
        // Checked before each tick, so together with the check after the loop it proves that the
        // timer stops on the thirtieth tick and no earlier. The level runs 145, 140 and so on down
        // to 0.
        EXPECT_TRUE(w.timer(9).enabled());
        w.advance(1);
        EXPECT_EQ(w.s.fillLevel, 150 - 5 * tick);
    }
    EXPECT_FALSE(w.timer(9).enabled());
    const auto orange = model::rgb(255, 200, 100);
    // A full-height orange box with a lighter one over its upper half. Comparing the whole list
    // also shows that boxes of earlier ticks are not left beneath.
    const std::vector<model::DrawOp> st{model::FilledBox{0, 0, 150, 11, orange},
                                        model::FilledBox{0, 0, 150, 5.5, model::rgb(255, 255, 0)}};
    const std::vector<model::DrawOp> hp{model::FilledBox{0, 0, 150, 11, orange},
                                        model::FilledBox{0, 0, 150, 5.5, model::rgb(255, 255, 100)}};
    EXPECT_EQ(w.form.St.box().drawing(), st);
    EXPECT_EQ(w.form.Hp.box().drawing(), hp);
}

TEST(Countdown, RefillFillsTheSpiritGaugeFromTheRightAndTheEnemyFromTheLeft) {
    World w;
    w.start();
    w.advance(15); // half way
    // After 15 ticks the level is 150 - 75 = 75. The spirit gauge then covers 75 to 150 and the
    // enemy's 0 to 75; front() is the full-height box.
    EXPECT_EQ(std::get<model::FilledBox>(w.form.St.box().drawing().front()).x1, 75);
    EXPECT_EQ(std::get<model::FilledBox>(w.form.St.box().drawing().front()).x2, 150);
    EXPECT_EQ(std::get<model::FilledBox>(w.form.Hp.box().drawing().front()).x1, 0);
    EXPECT_EQ(std::get<model::FilledBox>(w.form.Hp.box().drawing().front()).x2, 75);
}

TEST(Countdown, StartResetsTheGameAndReadsTheModeInOptionOrder) {
    for (int option : {1, 2, 3}) {
        SCOPED_TRACE(option);
        World w;
        // Leftovers of an earlier game, set so that the reset has something to undo.
        w.s.kiai = -5;
        w.s.dmg = 99;
        w.form.Label4.setCaption("MAX");
        w.start(option);
        // Options count from 1 and modes from 0.
        EXPECT_EQ(w.s.mode, option - 1);
        EXPECT_EQ(w.s.stage, 1);
        EXPECT_EQ(w.s.kiai, 100);
        EXPECT_EQ(w.s.dmg, 0);
        EXPECT_EQ(w.s.enemyHp, 150);
        EXPECT_EQ(w.s.enemyHpShown, 150);
        EXPECT_EQ(w.s.tallyTicks, 20);
        EXPECT_EQ(w.s.readyCount, 2);
        EXPECT_EQ(w.form.Label4.caption, "0%");
        EXPECT_EQ(w.form.Sco.caption, "0");
        EXPECT_EQ(w.form.Nokori.caption, "99");
        EXPECT_EQ(w.form.STAGE.caption, "STAGE 1");
        EXPECT_EQ(w.form.Spg.box().background(), model::rgb(255, 255, 255));
        for (const char* hidden :
             {"Picture1", "Command1", "Command2", "Command3", "Frame1", "Option1", "Option2", "Option3"})
            EXPECT_FALSE(w.form[hidden].visible) << hidden;
        EXPECT_EQ(w.shownMonster(), -1);
    }
}

TEST(Countdown, StagePace) {
    struct Case {
        int stage, mode, pace;
    };
    // The first element names its type so that the braced rows after it can be deduced as Case
    // too. In these rows the mode matters at stage 5, where mode 2 gives 300 instead of 450.
    for (Case c : {Case{1, 1, 1000},
                   {2, 0, 850},
                   {2, 2, 850},
                   {3, 1, 650},
                   {4, 1, 550},
                   {5, 0, 450},
                   {5, 1, 450},
                   {5, 2, 300}}) {
        SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.mode));
        World w;
        w.startAndPlay(c.mode + 1);
        // Jump to the stage through the reset the results tally uses.
        w.timer(1).setInterval(0);
        // With both intervals at 0, the values read after the countdown must have been set by it
        // and not left from the first stage.
        w.timer(2).setInterval(0);
        w.s.stage = static_cast<game::i16>(c.stage);
        w.game.mo();
        w.advance(4000);
        EXPECT_EQ(w.timer(1).interval(), c.pace);
        EXPECT_EQ(w.timer(2).interval(), 400);
    }
}

// The caption is what the charge leaves of 100, here 100 - 37 = 63. Both are set by hand, and
// unlike START, mo() must keep them while it switches timer 8 off and hides Clip.
TEST(Countdown, ANewStageKeepsTheChargeAndItsCaption) {
    World w;
    w.startAndPlay();
    w.s.kiai = 37;
    w.form.Label4.setCaption("63%");
    w.s.stage = 2;
    w.timer(8).setEnabled(true);
    w.game.mo();
    EXPECT_EQ(w.s.kiai, 37);
    EXPECT_EQ(w.form.Label4.caption, "63%");
    EXPECT_EQ(w.form.STAGE.caption, "STAGE 2");
    EXPECT_FALSE(w.timer(8).enabled());
    EXPECT_FALSE(w.form.Clip.visible);
}

// Stage 6 lies past the last one. The damage, timer 8 and Clip are put in states that a reset for
// a valid stage would clear, and timer 3 staying at 0 shows that no countdown began.
TEST(Countdown, MoAfterTheLastStageChangesNothing) {
    World w;
    w.startAndPlay();
    w.s.stage = 6;
    w.s.dmg = 40;
    w.timer(8).setEnabled(true);
    w.form.Clip.show();
    w.game.mo();
    EXPECT_EQ(w.s.dmg, 40);
    EXPECT_TRUE(w.timer(8).enabled());
    EXPECT_TRUE(w.form.Clip.visible);
    EXPECT_EQ(w.timer(3).interval(), 0);
}

// Both targets are set away from the values shown, 100 against 150 and 50 against 0, so each drain
// has work left when the reset comes.
TEST(Countdown, AResetEndsADrainThatWasStillRunning) {
    World w;
    w.startAndPlay();
    w.s.enemyHp = 100; // a drain far from done
    w.timer(5).setEnabled(true);
    w.s.dmg = 50;
    w.timer(6).setEnabled(true);
    w.s.stage = 2;
    w.game.mo();
    // Gives a drain that survived the reset time to tick and move the shown values.
    w.advance(100);
    EXPECT_FALSE(w.timer(5).enabled());
    EXPECT_FALSE(w.timer(6).enabled());
    EXPECT_EQ(w.s.enemyHpShown, 150);
    EXPECT_EQ(w.s.dmgShown, 0);
}
