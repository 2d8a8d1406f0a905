// What a new stage and a new game start afresh and what they carry over, and
// the order of the record check and the title screen at a game's end.
#include "steered_play.h"
#include <gtest/gtest.h>

using fixture::World;

namespace {

// A stage played with a combo of three, a miss, then a combo of three that
// ends with the stage-clearing strike, the clock running red meanwhile.
void playStageWithCombosAndAMiss(World& w) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.strikeNext());
    w.clickOn(*w.form.Hole[(w.s.target + 1) % 9]);
    ASSERT_GT(w.s.dmg, 0);
    w.advance(300);
    w.form.Nokori.setCaption("31");
    w.advance(400);
    ASSERT_EQ(w.form.Nokori.fore, model::rgb(255, 0, 0));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(w.strikeNext());
    w.advance(300);
    steered::clearingStrike(w);
    ASSERT_EQ(w.s.hitCount, 3);
    ASSERT_EQ(w.s.maxHit, 3);
}

// The counts a new stage and a new game both start from: no combo, no damage
// either way, the clock full and black.
void countsStartAfresh(World& w) {
    EXPECT_EQ(w.s.hitCount, 0);
    EXPECT_EQ(w.s.maxHit, 0);
    EXPECT_EQ(w.s.dmg, 0);
    EXPECT_EQ(w.s.dmgShown, 0);
    EXPECT_EQ(w.s.enemyHpShown, 150);
    EXPECT_EQ(w.form.Nokori.caption, "99");
    EXPECT_EQ(w.form.Nokori.fore, model::rgb(0, 0, 0));
}

// Checks the first stage of what follows: its first strike, which clears it,
// shows no combo, and its results know nothing of the stage before.
void firstStrikeAndResultsStartAfresh(World& w) {
    steered::waitForMonster(w);
    w.form.Nokori.setCaption("40");
    steered::clearingStrike(w);
    EXPECT_EQ(w.form.Ht.caption, "");
    EXPECT_EQ(w.s.hitCount, 1);
    EXPECT_EQ(w.s.maxHit, 1);
    w.advance(2000);
    const std::vector<std::string> results{"PERFECT!",  "+1000pts", std::string(35, '-'), "TIME BONUS", "2000",
                                           "HIT BONUS", "100",      "VITAL BONUS",        "1500"};
    EXPECT_EQ(w.printed(w.form.Clip), results);
}

} // namespace

TEST(CarryOver, ANewStageStartsItsCountsAfreshAndKeepsScoreAndCharge) {
    World w;
    w.startAndPlay();
    playStageWithCombosAndAMiss(w);
    const game::Millis cleared = w.timers.now();
    // The tally adds the bonuses of the time left, the best combo and the spirit lost.
    const long long bonuses = w.game.time() * 50 + 3 * 100 + 1500 - w.s.dmg * 10;
    w.advance(9999);
    ASSERT_EQ(w.s.stage, 1);
    const long long score = w.game.score();
    const game::i16 kiai = w.s.kiai;
    const std::string charge = w.form.Label4.caption;
    w.advance(1);
    ASSERT_EQ(w.timers.now() - cleared, 10000);
    ASSERT_EQ(w.s.stage, 2);
    // Started afresh.
    countsStartAfresh(w);
    EXPECT_EQ(w.s.enemyHp, 150);
    EXPECT_EQ(w.s.tallyTicks, 20);
    EXPECT_EQ(w.form.Ht.caption, "");
    EXPECT_EQ(w.form.STAGE.caption, "STAGE 2");
    EXPECT_EQ(w.printed(w.form.Boad), std::vector<std::string>{"READY?"});
    // Carried over.
    EXPECT_EQ(w.game.score(), score + bonuses);
    EXPECT_EQ(w.s.kiai, kiai);
    EXPECT_EQ(w.form.Label4.caption, charge);
    EXPECT_EQ(w.s.mode, 1);
    w.advance(4000);
    firstStrikeAndResultsStartAfresh(w);
}

TEST(CarryOver, ANewGameStartsItsCountsAfresh) {
    World w(fixture::UnbeatenRecords);
    w.startAndPlay();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(w.strikeNext());
    w.clickOn(*w.form.Hole[(w.s.target + 1) % 9]);
    w.advance(300);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.strikeNext());
    ASSERT_EQ(w.s.maxHit, 3);
    w.advance(300);
    w.form.Nokori.setCaption("1");
    w.advance(400); // time over
    ASSERT_TRUE(w.form.Picture1.visible);
    ASSERT_EQ(w.form.Nokori.fore, model::rgb(255, 0, 0));
    w.advance(5000); // the animations of the last game run out behind the title panel
    w.start();
    countsStartAfresh(w);
    EXPECT_EQ(w.form.Sco.caption, "0");
    w.advance(4000);
    firstStrikeAndResultsStartAfresh(w);
}

namespace {

// Plays the last stage of a NORMAL game so that its final score is `final`,
// and notes, whenever a box is up, whether the title screen is back.
struct LastStage {
    World w;
    std::vector<std::pair<std::string, bool>> boxes; // text, title panel shown
    explicit LastStage(const std::string& records, long long final) : w(records) {
        w.box.whileOpen = [this] { boxes.emplace_back(w.box.shown.back().first, w.form.Picture1.visible); };
        steered::allClear(w, final);
    }
};

} // namespace

// The record check runs before the title screen returns: the record box shows
// over the ALL CLEAR screen, and the record that unlocks MASTER is offered on
// the very next title screen.
TEST(CarryOver, MasterUnlockedByAnAllClearIsOfferedOnTheNextTitleScreen) {
    LastStage last(" 41000  40000  0 \r\n", 41000);
    World& w = last.w;
    w.advance(16000 - 1);
    EXPECT_FALSE(w.form.Picture1.visible);
    EXPECT_TRUE(last.boxes.empty());
    w.advance(1);
    ASSERT_EQ(last.boxes, (std::vector<std::pair<std::string, bool>>{{"ハイスコア樹立！", false}}));
    EXPECT_TRUE(w.form.Picture1.visible);
    EXPECT_TRUE(w.form.Option3.visible);
    EXPECT_FALSE(w.form.Label13.visible);
    EXPECT_FALSE(w.form.Clip.visible);
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 41000  41000  0 \r\n");
    w.start(3);
    EXPECT_EQ(w.s.mode, 2);
}

// Time over and game over: the boxes, the record's among them, all show
// before the title screen returns.
TEST(CarryOver, TheEndOfAGameShowsItsBoxesBeforeTheTitleScreen) {
    World w(" 41000  40000  0 \r\n");
    std::vector<bool> titleShown;
    w.box.whileOpen = [&] { titleShown.push_back(w.form.Picture1.visible); };
    w.startAndPlay(2);
    w.form.Sco.setCaption("41000");
    w.form.Nokori.setCaption("1");
    w.advance(400);
    EXPECT_EQ(w.box.texts(),
              (std::vector<std::string>{"TIME OVER", "あなたのスコアは　41000　です。", "ハイスコア樹立！"}));
    EXPECT_EQ(titleShown, std::vector<bool>(3, false));
    EXPECT_TRUE(w.form.Picture1.visible);
    EXPECT_TRUE(w.form.Option3.visible);
}
