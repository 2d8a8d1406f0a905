// Whole games and the play rules, in virtual time, through clicks, keys and time only.
#include "fixture.h"
#include <array>
#include <gtest/gtest.h>
#include <set>

using fixture::World;

// Ties one score to three places: the record in memory, the record box and the file on disk. The
// file keeps the mode order BEGINNER, NORMAL, MASTER, so the two modes not played stay 0. A stage
// of 6 means the game went past the last stage, 5.
TEST(Play, PerfectBeginnerGameReachesAllClearAndWritesTheRecord) {
    World w;
    const long long score = w.playPerfectGame(1);
    EXPECT_TRUE(w.form.Picture1.visible);
    EXPECT_EQ(w.s.stage, 6);
    EXPECT_GT(score, 30000);
    EXPECT_EQ(w.s.hiBeginner, score);
    ASSERT_FALSE(w.box.shown.empty());
    EXPECT_EQ(w.box.shown.back().first, "ハイスコア樹立！");
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " " + std::to_string(score) + "  0  0 \r\n");
}

namespace {

// The next draw of the random source, without drawing it.
double peek(const World& w) {
    // The draw is made on a copy, so the game's own generator keeps its place and yields this same
    // number at its next draw.
    game::Random probe = w.game.random;
    return probe.next();
}

// Plays until the monster shows, then sets the enemy's stamina so that the
// strike lands exactly on `after`. With the gauge full the strike draws no
// reseed, so the damage is the next number of the sequence.
void strikeTo(World& w, int after) {
    while (w.shownMonster() < 0) w.advance(10);
    // kiai counts down as the gauge fills: 100 is empty, 0 is full.
    w.s.kiai = 0;
    const double amount = peek(w) * 15 + 5; // NORMAL
    // Works back from the wanted result. With a draw of 0.4 the strike costs 0.4 * 15 + 5 = 11, so
    // for -1 the enemy is given 10 first. The factors hold for NORMAL only; in another mode the
    // assertion below fails.
    w.s.enemyHp = static_cast<game::i16>(after + std::llrint(amount));
    w.clickOn(*w.form.E[w.shownMonster()]);
    ASSERT_EQ(w.s.enemyHp, after);
}

// The counterpart for a miss, where dmg counts the losses upwards. With a draw of 0.5 the miss
// costs 0.5 * 30 + 10 = 25, so 151 is reached from 126. The gauge needs no setting here, because a
// miss takes the next draw as it stands.
void missTo(World& w, int after) {
    const double amount = peek(w) * 30 + 10; // NORMAL
    w.s.dmg = static_cast<game::i16>(after - std::llrint(amount));
    const int hole = w.emptyHole();
    ASSERT_GE(hole, 0);
    w.clickOn(*w.form.Hole[hole]);
    ASSERT_EQ(w.s.dmg, after);
}

} // namespace

// Checks both sides of the limit: 0 left keeps the stage going, -1 clears it. A clear starts the
// tally on Timer8 and stops the spawns (Timer1) and the clock (Timer2) by setting their intervals
// to 0.
TEST(Play, TheStageIsClearedBelowZeroNotAtZero) {
    for (int after : {0, -1}) {
        SCOPED_TRACE(after);
        World w;
        w.startAndPlay();
        strikeTo(w, after);
        EXPECT_EQ(w.form.Boad.visible, after < 0);
        EXPECT_EQ(w.timer(8).enabled(), after < 0);
        EXPECT_EQ(w.printed(w.form.Boad), after < 0 ? std::vector<std::string>{"CLEAR!"} : std::vector<std::string>{});
        if (after < 0) {
            const std::vector<std::string> cues{"wav/d.wav", "wav/b.wav", "wav/c.wav"};
            EXPECT_EQ(w.sound.played, cues); // the strike's cue at once replaced by the clear's
            EXPECT_EQ(w.timer(1).interval(), 0);
            EXPECT_EQ(w.timer(2).interval(), 0);
        }
    }
}

// The player's limit mirrors the enemy's: a total loss of 150 is still in play, 151 ends the game.
// Setting the interval of Timer1 to 0 is what stops the spawns.
TEST(Play, TheGameIsLostAboveOneHundredAndFifty) {
    for (int after : {150, 151}) {
        SCOPED_TRACE(after);
        World w;
        w.startAndPlay();
        missTo(w, after);
        const bool lost = after > 150;
        EXPECT_EQ(w.form.Picture1.visible, lost);
        EXPECT_EQ(w.timer(1).interval(), lost ? 0 : 1000);
        if (lost) {
            // Leaves the test when a box is missing, since the two lines below would otherwise
            // index past the end.
            ASSERT_GE(w.box.shown.size(), 2u);
            EXPECT_EQ(w.box.shown[0], (std::pair<std::string, std::string>{"GAME OVER ", "GORVANTE KELDRO"}));
            EXPECT_EQ(w.box.shown[1],
                      (std::pair<std::string, std::string>{"あなたのスコアは　0　です。", "GAME OVER"}));
            EXPECT_EQ(w.form.St.box().background(), model::rgb(255, 255, 255));
            EXPECT_TRUE(w.form.St.box().drawing().empty());
            EXPECT_FALSE(w.timer(6).enabled());
        } else {
            EXPECT_TRUE(w.box.shown.empty());
        }
    }
}

TEST(Play, TheClockTurnsRedAtThirtyAndStopsExactlyAtZero) {
    World w;
    w.startAndPlay();
    // The clock starts at 99 and drops one every 400 ms, so 68 ticks leave 31. The next tick is
    // the first to show red, and 30 more reach 0, which is 39.6 s of play in all.
    w.advance(400 * 68);
    EXPECT_EQ(w.form.Nokori.caption, "31");
    EXPECT_EQ(w.form.Nokori.fore, model::rgb(0, 0, 0));
    w.advance(400);
    EXPECT_EQ(w.form.Nokori.caption, "30");
    EXPECT_EQ(w.form.Nokori.fore, model::rgb(255, 0, 0));
    EXPECT_TRUE(w.box.shown.empty());
    w.advance(400 * 30);
    EXPECT_EQ(w.form.Nokori.caption, "0");
    EXPECT_EQ(w.box.texts(), (std::vector<std::string>{"TIME OVER", "あなたのスコアは　0　です。"}));
    EXPECT_EQ(w.box.shown[1].second, "TIME OVER");
    EXPECT_TRUE(w.form.Picture1.visible);
    EXPECT_EQ(w.timer(1).interval(), 0);
    EXPECT_EQ(w.timer(2).interval(), 0);
    // Long enough for 25 more clock ticks, so a clock that still ran would show a value below 0
    // here.
    w.advance(10000);
    EXPECT_EQ(w.form.Nokori.caption, "0");
}

// The strike starts a flash and a drain, and the clock is set so that its next tick ends the game.
// The callback lets time pass inside the open box, as a modal loop would, and both animations must
// finish there. The drain moves one unit per 50 ms, so the strike must cost enough for the bar to
// be still falling when the box opens.
TEST(Play, AnimationsRunningAtTheEndFinishBehindTheMessageBox) {
    World w;
    w.startAndPlay();
    ASSERT_TRUE(w.strikeNext());
    w.form.Nokori.setCaption("1");
    bool drainRanWhileOpen = false;
    w.box.whileOpen = [&] {
        const int before = w.s.enemyHpShown;
        // Room for 40 drain steps, while a NORMAL strike costs 20 at most.
        w.advance(2000);
        // Accumulates, because the callback runs again for the score box. By then the drain is
        // over, and a plain assignment would replace true with false.
        drainRanWhileOpen |= w.s.enemyHpShown < before;
    };
    // The flash re-enables the clock; the last second then runs out.
    w.advance(300 + 400);
    EXPECT_TRUE(drainRanWhileOpen);
    EXPECT_EQ(w.s.enemyHpShown, w.s.enemyHp);
    EXPECT_FALSE(w.timer(5).enabled());
    EXPECT_FALSE(w.timer(7).enabled());
    EXPECT_FALSE(w.timer(1).running());
}

TEST(Play, TheTallyDoesNotTickAgainWhileItsOwnRecordBoxIsOpen) {
    World w;
    // -1 stays if the record box never opens, and -2 means the counter moved while it was open, so
    // a failure tells the two apart.
    long long tallyWhileOpen = -1;
    std::vector<std::string> panelWhileOpen;
    // The new-record box comes from the tally's eighth tick; the box's loop lets 10 s pass.
    w.box.whileOpen = [&] {
        if (w.box.shown.back().first != "ハイスコア樹立！") return;
        const long long before = w.s.tallyTicks;
        const std::vector<std::string> panel = w.printed(w.form.Clip);
        // The tally ticks every 2000 ms, so 10 s would let it tick five more times if it were not
        // held.
        w.advance(10000);
        tallyWhileOpen = w.s.tallyTicks == before ? before : -2;
        panelWhileOpen = w.printed(w.form.Clip);
        EXPECT_EQ(panelWhileOpen, panel);
    };
    w.playPerfectGame(1);
    EXPECT_EQ(tallyWhileOpen, 12);
    EXPECT_FALSE(w.timer(8).enabled());
    EXPECT_FALSE(w.form.Clip.visible);
}

TEST(Play, AStrikeScoresChargesDrainsAndFlashes) {
    World w;
    w.startAndPlay();
    ASSERT_TRUE(w.strikeNext());
    const int cell = w.s.target;
    EXPECT_EQ(w.form.Sco.caption, "10");
    EXPECT_LT(w.s.kiai, 100);
    EXPECT_EQ(w.form.Label4.caption, std::to_string(100 - w.s.kiai) + "%");
    EXPECT_LT(w.s.enemyHp, 150);
    EXPECT_TRUE(w.form.Spic[cell]->visible);
    EXPECT_FALSE(w.form.E[cell]->visible);
    EXPECT_EQ(w.form.Ht.caption, ""); // a single strike shows no combo
    // Both the spawns and the clock are held during the 300 ms flash, so a strike costs the player
    // no time.
    EXPECT_FALSE(w.timer(1).enabled());
    EXPECT_FALSE(w.timer(2).enabled());
    w.advance(299);
    EXPECT_TRUE(w.form.Spic[cell]->visible);
    w.advance(1);
    EXPECT_FALSE(w.form.Spic[cell]->visible);
    EXPECT_TRUE(w.timer(1).running());
    EXPECT_EQ(w.shownMonster(), -1); // the next monster one spawn interval after the flash
    w.advance(1000);
    ASSERT_GE(w.shownMonster(), 0);
    w.clickOn(*w.form.E[w.shownMonster()]);
    EXPECT_EQ(w.form.Ht.caption, "2hit");
    // The drain takes one unit every 50 ms down to the new stamina, no further.
    w.advance(50 * 200);
    EXPECT_EQ(w.s.enemyHpShown, w.s.enemyHp);
    EXPECT_FALSE(w.timer(5).enabled());
}

TEST(Play, DuringTheFlashTheStruckCellIsDeadButOtherHolesStillMiss) {
    World w;
    w.startAndPlay();
    ASSERT_TRUE(w.strikeNext());
    const int cell = w.s.target;
    // The struck cell now shows its flash picture, and a click on it counts neither as a strike
    // nor as a miss.
    w.clickOn(*w.form.Spic[cell]);
    EXPECT_EQ(w.s.dmg, 0);
    EXPECT_EQ(w.form.Sco.caption, "10");
    // The remainder wraps cell 8 round to 0, so the click lands on a hole other than the struck
    // one.
    w.clickOn(*w.form.Hole[(cell + 1) % 9]);
    EXPECT_GT(w.s.dmg, 0);
    // The miss breaks the combo that the strike had begun.
    EXPECT_EQ(w.s.hitCount, 0);
    EXPECT_TRUE(w.timer(6).enabled());
    // Time for 200 steps, far more than the 40 a NORMAL miss can cost.
    w.advance(50 * 200);
    EXPECT_EQ(w.s.dmgShown, w.s.dmg);
    EXPECT_FALSE(w.timer(6).enabled());
}

// A click needs the press and the release on the same picture. Each case changes one thing between
// the two, and a case with neither strike nor miss must leave both score and losses untouched.
TEST(Play, AClickActsOnReleaseOverThePictureThatTookThePress) {
    enum class Meanwhile { Nothing, MonsterLeaves, MonsterComes, OtherWindowShows };
    struct Case {
        const char* what;
        bool onMonster; // pressed on the monster, else on an empty hole
        Meanwhile between;
        int releaseShift; // cells from the pressed one; -1: no release
        bool strike, miss;
    };
    const Case cases[] = {
        {"pressed and released on the monster", true, Meanwhile::Nothing, 0, true, false},
        {"a press alone", true, Meanwhile::Nothing, -1, false, false},
        {"slid off to an empty hole", true, Meanwhile::Nothing, 1, false, false},
        {"the monster left before the release", true, Meanwhile::MonsterLeaves, 0, false, false},
        {"pressed and released on an empty hole", false, Meanwhile::Nothing, 0, false, true},
        {"slid from a hole onto the monster", false, Meanwhile::Nothing, 1, false, false},
        {"the monster came up under the pointer", false, Meanwhile::MonsterComes, 0, false, false},
        {"released while another window hid this one", true, Meanwhile::OtherWindowShows, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.startAndPlay();
        // The monster sits under the press at cell 4 or beside it at cell 5. A release shift of 1
        // therefore slides off the monster in the first kind of case and onto it in the second.
        w.showMonster(c.onMonster ? 4 : 5);
        const int cell = 4;
        auto centre = [&](int i) {
            const model::Rect r = w.form.absolute(*w.form.Hole[i]);
            return std::pair{r.left + r.width / 2, r.top + r.height / 2};
        };
        const auto [px, py] = centre(cell);
        w.game.press(w.form, px, py);
        if (c.between == Meanwhile::MonsterLeaves) w.form.E[cell]->hide();
        if (c.between == Meanwhile::MonsterComes) w.showMonster(cell);
        if (c.between == Meanwhile::OtherWindowShows) w.form.hide();
        if (c.releaseShift >= 0) {
            const auto [rx, ry] = centre(cell + c.releaseShift);
            w.game.release(w.form, rx, ry);
        }
        EXPECT_EQ(w.game.score(), c.strike ? 10 : 0);
        EXPECT_EQ(w.s.dmg > 0, c.miss);
    }
}

TEST(Play, ClicksOnAWrongPictureOrDuringTheCountdownDoNothing) {
    World w;
    w.start();
    w.clickOn(*w.form.Hole[4]); // under Boad
    EXPECT_EQ(w.s.dmg, 0);
    w.advance(4000);
    // Calls the handler directly, to show that it checks the target itself and does not rely on
    // the hit test.
    w.game.E_Click(3); // not the target: ignored
    EXPECT_EQ(w.form.Sco.caption, "0");
}

TEST(Play, TheFirstStageSpawnsTheSameHolesInEveryRun) {
    auto spawns = [] {
        World w;
        w.startAndPlay();
        std::vector<int> holes;
        // Nothing is struck, because a strike with the gauge not yet full reseeds from the clock.
        // The 30 s also fit into the 39.6 s before time runs out.
        for (int i = 0; i < 30; ++i) {
            w.advance(1000);
            holes.push_back(w.shownMonster());
        }
        return holes;
    };
    const std::vector<int> first = spawns();
    EXPECT_EQ(first, spawns());
    // Guards against a constant sequence, which would pass the comparison above just as well.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 5u);
}

TEST(Play, TallyTimeline) {
    struct Case {
        const char* what;
        int dmg, maxHitBefore;
        std::vector<std::string> at2s;
        std::string total;
        long long scoreRise;
    };
    // Every stage is cleared by a strike with 40 s left (time 40): TIME BONUS 2000.
    const Case cases[] = {
        {"perfect, no combo",
         0,
         0,
         {"PERFECT!", "+1000pts", std::string(35, '-'), "TIME BONUS", "2000", "HIT BONUS", "100", "VITAL BONUS",
          "1500"},
         "3600",
         3600 + 1000},
        {"with losses and a best combo of 3",
         12,
         3,
         {"MAXHIT", "3hit", std::string(35, '-'), "TIME BONUS", "2000", "HIT BONUS", "300", "VITAL BONUS", "1380"},
         "3680",
         3680},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.startAndPlay();
        while (w.shownMonster() < 0) w.advance(10);
        // Set only once the monster is up, since the clock ticks during the wait and would lower
        // it.
        w.form.Nokori.setCaption("40");
        // Both values are set together, so the bar already agrees with the losses and has nothing
        // to drain.
        w.s.dmg = w.s.dmgShown = static_cast<game::i16>(c.dmg);
        w.s.maxHit = static_cast<game::i16>(c.maxHitBefore);
        strikeTo(w, -1);
        const long long before = w.game.score();
        w.advance(1999);
        EXPECT_FALSE(w.form.Clip.visible);
        w.advance(1);
        EXPECT_TRUE(w.form.Clip.visible);
        EXPECT_FALSE(w.form.Boad.visible);
        EXPECT_EQ(w.printed(w.form.Clip), c.at2s);
        w.advance(2000);
        std::vector<std::string> at4s = c.at2s;
        for (const std::string& s : {std::string(35, '-'), std::string("TOTAL"), c.total}) at4s.push_back(s);
        EXPECT_EQ(w.printed(w.form.Clip), at4s);
        // Brings the time since the clear to 9999 ms. The bonuses are booked on the fifth tally
        // tick, at 10000 ms, together with the move to the next stage.
        w.advance(5999);
        EXPECT_EQ(w.game.score(), before);
        w.advance(1);
        EXPECT_EQ(w.game.score(), before + c.scoreRise);
        EXPECT_EQ(w.s.stage, 2);
        EXPECT_FALSE(w.form.Clip.visible);
        EXPECT_EQ(w.printed(w.form.Boad), std::vector<std::string>{"READY?"});
        EXPECT_FALSE(w.timer(8).enabled());
        const std::vector<std::string> cues{"wav/d.wav", "wav/b.wav", "wav/c.wav", "wav/a.wav", "wav/a.wav"};
        EXPECT_EQ(w.sound.played, cues);
    }
}

TEST(Play, GradesOnTheAllClearScreen) {
    struct Case {
        long long final;
        const char* grade;
    };
    // Each threshold is tried at its exact value and one point below: 40000, 35000 and 30000.
    for (Case c : {Case{40000, "S"}, {39999, "A"}, {35000, "A"}, {34999, "B"}, {30000, "B"}, {29999, "C"}}) {
        SCOPED_TRACE(c.final);
        World w;
        w.startAndPlay(1);
        w.s.stage = 5;
        while (w.shownMonster() < 0) w.advance(10);
        w.form.Nokori.setCaption("10");
        w.s.maxHit = w.s.hitCount = 0;
        // Bonuses: vital 1500 + time 500 + hit 100 + perfect 1000, and the strike's 10.
        w.form.Sco.setCaption(std::to_string(c.final - 3110));
        w.s.kiai = 0;
        w.s.enemyHp = -100; // any strike clears
        w.clickOn(*w.form.E[w.shownMonster()]);
        w.advance(10000);
        EXPECT_EQ(w.game.score(), c.final);
        EXPECT_EQ(w.s.stage, 6);
        const std::vector<std::string> allClear{"ALL CLEAR!",    "YOUR SCORE IS ", std::to_string(c.final) + "pts",
                                                "YOUR GRADE IS", c.grade,          "class"};
        EXPECT_EQ(w.printed(w.form.Clip), allClear);
        EXPECT_TRUE(w.form.Clip.visible);
        // The ALL CLEAR screen stays for three more tally ticks, and the title returns on the
        // eighth, 16 s after the clear.
        w.advance(5999);
        EXPECT_FALSE(w.form.Picture1.visible);
        w.advance(1);
        EXPECT_TRUE(w.form.Picture1.visible);
        EXPECT_FALSE(w.form.Clip.visible);
        EXPECT_FALSE(w.timer(8).enabled());
        EXPECT_EQ(w.s.hiBeginner, c.final);
        EXPECT_EQ(w.s.stage, 6);
    }
}

namespace {

// A seed whose first draw lies at the low or the high end of [0, 1).
std::uint64_t seedAtEnd(bool high) {
    for (std::uint64_t s = 1;; ++s) {
        game::Random r;
        r.seed(s);
        const double v = r.next();
        // The margin must vanish in rounding. The widest range in the table below is 40 units,
        // where 1e-4 shifts the result by only 0.004. Half of such a margin still leaves many
        // seeds to find, so the search ends after some thousands of tries.
        if (high ? v > 1 - 1e-4 : v < 1e-4) return s;
    }
}

} // namespace

TEST(RuleTables, DamageOfEveryModeAtBothEndsOfTheDraw) {
    struct Case {
        int option; // 1 BEGINNER, 2 NORMAL, 3 MASTER
        int enemyLow, enemyHigh, spiritLow, spiritHigh;
    };
    // Each pair is the result at a draw of 0 and of almost 1. NORMAL's 5 to 20 and 10 to 40 are
    // the same ranges that strikeTo and missTo compute with.
    const Case cases[] = {{1, 10, 30, 5, 25}, {2, 5, 20, 10, 40}, {3, 3, 13, 25, 65}};
    for (const Case& c : cases) {
        for (bool high : {false, true}) {
            SCOPED_TRACE(std::to_string(c.option) + (high ? " high" : " low"));
            World w;
            w.startAndPlay(c.option);
            w.showMonster(4);
            w.s.kiai = 0; // a full gauge draws no reseed: the damage is the next draw
            w.game.random.seed(seedAtEnd(high));
            const int hp = w.s.enemyHp;
            w.clickOn(*w.form.E[4]);
            EXPECT_EQ(hp - w.s.enemyHp, high ? c.enemyHigh : c.enemyLow);
            // The strike has used up the chosen draw, so the miss needs the seed set again.
            w.game.random.seed(seedAtEnd(high));
            // The flash at cell 4 is still on, but the other holes count as misses during it. The
            // losses start at 0, so dmg is the cost of this one miss.
            w.clickOn(*w.form.Hole[0]);
            EXPECT_EQ(w.s.dmg, high ? c.spiritHigh : c.spiritLow);
        }
    }
}

TEST(RuleTables, ChargePerStrikeAtBothEndsOfTheDraw) {
    // The strike reseeds from the clock: strike at a moment whose draw lies at an end.
    for (bool high : {false, true}) {
        SCOPED_TRACE(high ? "high" : "low");
        World w;
        w.startAndPlay();
        game::Millis at = w.timers.now() + 1;
        // Looks ahead for a millisecond whose value, used as the seed, gives the wanted draw. It
        // has to come before the stage's time runs out, because the game plays on until then.
        for (;; ++at) {
            game::Random r;
            r.seed(static_cast<std::uint64_t>(at));
            const double v = r.next();
            if (high ? v > 1 - 1e-3 : v < 1e-3) break;
        }
        w.advance(at - w.timers.now());
        // Placed after the wait, as a spawn during it would have moved the monster.
        w.showMonster(4);
        // Must not be 0, since a full gauge skips the reseed. From 50 the charge of 1 to 11 also
        // fits without reaching the full mark.
        w.s.kiai = 50;
        w.clickOn(*w.form.E[4]);
        EXPECT_EQ(w.s.kiai, high ? 39 : 49);
        EXPECT_EQ(w.form.Label4.caption, high ? "61%" : "51%");
    }
}

TEST(RuleTables, EveryHoleComesUpWithEqualChances) {
    World w;
    w.startAndPlay();
    std::array<int, 9> count{};
    const int spawns = 9000;
    for (int n = 0; n < spawns; ++n) {
        // Calling the handler directly leaves the clock alone, as 9000 spawns at one a second
        // would far outlast a stage. Each call must show a monster, or the index below would be
        // -1.
        w.game.Timer1_Timer();
        ++count[w.shownMonster()];
    }
    // 1000 each; a spread of five standard deviations (30) either way.
    for (int i = 0; i < 9; ++i) {
        EXPECT_GT(count[i], 850) << i;
        EXPECT_LT(count[i], 1150) << i;
    }
}
