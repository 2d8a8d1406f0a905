// Limits that come back in more than one rule, and the rounding every rule uses.
#include "steered_play.h"
#include <gtest/gtest.h>

using fixture::World;

// As with a strike, the super attack clears the stage below 0, not at 0.
TEST(Limits, TheSuperAttackClearsTheStageBelowZeroNotAtZero) {
    for (int after : {0, -1}) {
        SCOPED_TRACE(after);
        World w;
        w.startAndPlay();
        w.s.kiai = 0;
        w.game.KeyDown(game::vk::Left);
        w.advance(1400); // fourteen ticks: the next one is the last
        const long long flurry = 150 - steered::afterFlurry(w, 150);
        w.s.enemyHp = static_cast<game::i16>(after + flurry);
        ASSERT_EQ(steered::afterFlurry(w, w.s.enemyHp), after);
        w.advance(100);
        ASSERT_EQ(w.s.enemyHp, after);
        const bool cleared = after < 0;
        EXPECT_EQ(w.form.Boad.visible, cleared);
        EXPECT_EQ(w.timer(8).enabled(), cleared);
        EXPECT_EQ(w.timer(1).running(), !cleared);
        EXPECT_EQ(w.timer(2).running(), !cleared);
        EXPECT_EQ(w.printed(w.form.Boad), cleared ? std::vector<std::string>{"CLEAR!"} : std::vector<std::string>{});
        EXPECT_EQ(w.sound.played.back(), cleared ? "wav/c.wav" : "wav/b.wav");
    }
}

TEST(Rounding, ToTheNearestWholeNumberAndHalvesToTheEvenNeighbour) {
    const struct {
        double v;
        long long expected;
    } cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},        {3.5, 4},      {-0.5, 0},     {-1.5, -2},
        {-2.5, -2}, {-3.5, -4}, {2.4999, 2},     {2.5001, 3},   {-2.5001, -3}, {-2.4999, -2},
        {7, 7},     {-7, -7},   {139.9999, 140}, {48.0001, 48}, {0.49, 0},     {-0.51, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(game::rounded(c.v), c.expected) << c.v;
}
