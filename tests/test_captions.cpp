// The charge caption (Label4) and the combo caption (Ht) through strikes,
// charge keys, special moves and misses.
#include "steered_play.h"
#include <gtest/gtest.h>

using fixture::World;
namespace vk = game::vk;

namespace {

std::vector<model::DrawOp> chargeBar(int kiai) {
    return {model::FilledBox{double(kiai), 0, 100, 165, model::rgb(0, 0, 255)},
            model::FilledBox{double(kiai), 0, 100, 82.5, model::rgb(100, 100, 255)}};
}

} // namespace

TEST(ChargeCaption, AfterAStrikeOrAChargeKey) {
    struct Case {
        bool strike; // else the Up arrow
        int kiaiBefore, kiaiAfter;
        const char* caption;
    };
    const Case cases[] = {
        {true, 0, 99, "1%"},    {true, 0, 1, "99%"},  {true, 0, 0, "MAX"},  {true, 0, -5, "MAX"},
        {false, 100, 99, "1%"}, {false, 2, 1, "99%"}, {false, 1, 0, "MAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.strike ? "strike" : "key") + " to " + std::to_string(c.kiaiAfter));
        World w;
        w.startAndPlay();
        steered::waitForMonster(w);
        if (c.strike) {
            steered::chargeTo(w, c.kiaiAfter);
            w.clickOn(*w.form.E[w.shownMonster()]);
        } else {
            w.s.kiai = static_cast<game::i16>(c.kiaiBefore);
            w.game.KeyDown(vk::Up);
        }
        EXPECT_EQ(w.s.kiai, c.kiaiAfter);
        EXPECT_EQ(w.form.Label4.caption, c.caption);
        EXPECT_EQ(w.form.Spg.box().drawing(), chargeBar(c.kiaiAfter));
    }
}

// A strike past full leaves the charge below 0; the next strike sets it to 0,
// and one with the charge at exactly 0 keeps it there: neither draws a charge
// nor repaints the gauge.
TEST(ChargeCaption, StrikesOnAFullGaugeHoldItAtZero) {
    World w;
    w.startAndPlay();
    steered::waitForMonster(w);
    steered::chargeTo(w, -5);
    w.clickOn(*w.form.E[w.shownMonster()]);
    ASSERT_EQ(w.s.kiai, -5);
    for (int strike = 1; strike <= 2; ++strike) {
        SCOPED_TRACE(strike);
        w.advance(300);
        steered::waitForMonster(w);
        const int hp = w.s.enemyHp;
        const steered::StrikeDraws d = steered::strikeDraws(w);
        w.clickOn(*w.form.E[w.shownMonster()]);
        EXPECT_EQ(w.s.kiai, 0);
        EXPECT_EQ(w.form.Label4.caption, "MAX");
        EXPECT_EQ(w.form.Spg.box().drawing(), chargeBar(-5));
        EXPECT_EQ(w.s.enemyHp, std::llrint(hp - d.damage)); // the unreseeded sequence's next draw
    }
}

TEST(ChargeCaption, ASpecialMoveEmptiesTheGaugeAndShowsZero) {
    for (int key : {vk::Left, vk::Right}) {
        SCOPED_TRACE(key);
        World w;
        w.startAndPlay();
        steered::waitForMonster(w);
        steered::chargeTo(w, 0);
        w.clickOn(*w.form.E[w.shownMonster()]);
        ASSERT_EQ(w.form.Label4.caption, "MAX");
        w.advance(300);
        w.game.KeyDown(key);
        EXPECT_EQ(w.form.Label4.caption, "0%");
        EXPECT_EQ(w.s.kiai, 100);
        EXPECT_TRUE(w.form.Spg.box().drawing().empty());
        w.advance(1500); // the move runs out; the caption stays
        EXPECT_FALSE(w.timer(4).enabled());
        EXPECT_EQ(w.form.Label4.caption, "0%");
        steered::waitForMonster(w);
        steered::chargeTo(w, 93);
        w.clickOn(*w.form.E[w.shownMonster()]);
        EXPECT_EQ(w.form.Label4.caption, "7%");
    }
}

TEST(ComboCaption, AMissEmptiesItAndTheCountStartsAgain) {
    World w;
    w.startAndPlay();
    ASSERT_TRUE(w.strikeNext());
    ASSERT_TRUE(w.strikeNext());
    ASSERT_EQ(w.form.Ht.caption, "2hit");
    w.clickOn(*w.form.Hole[(w.s.target + 1) % 9]); // during the flash, on another hole
    ASSERT_GT(w.s.dmg, 0);
    EXPECT_EQ(w.form.Ht.caption, "");
    EXPECT_EQ(w.s.hitCount, 0);
    w.advance(300);
    ASSERT_TRUE(w.strikeNext());
    EXPECT_EQ(w.form.Ht.caption, ""); // one strike since the miss
    ASSERT_TRUE(w.strikeNext());
    EXPECT_EQ(w.form.Ht.caption, "2hit");
}

TEST(ComboCaption, AHoleClickedDuringTheSuperAttackLeavesTheMashCombo) {
    World w;
    w.startAndPlay();
    w.s.kiai = 0;
    w.game.KeyDown(vk::Left);
    w.advance(100);
    for (int m = 0; m < 3; ++m) w.clickOn(w.form.Atack);
    ASSERT_EQ(w.form.Ht.caption, "3hit");
    for (int i = 0; i < 9; ++i)
        if (!w.form.Spic[i]->visible) w.clickOn(*w.form.Hole[i]);
    EXPECT_EQ(w.form.Ht.caption, "3hit");
    EXPECT_EQ(w.s.hitCount, 3);
}
