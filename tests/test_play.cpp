// Whole games and the play rules, in virtual time, through clicks, keys and time only.
#include "fixture.h"
#include <gtest/gtest.h>

using fixture::World;

namespace {

// Strikes every monster until the title screen returns; returns the final score.
long long playPerfectGame(World& w, int option) {
    w.startAndPlay(option);
    for (int guard = 0; guard < 10000 && !w.form.Picture1.visible; ++guard) {
        if (!w.strikeNext(50)) w.advance(0);
    }
    return w.game.score();
}

} // namespace

TEST(Play, PerfectBeginnerGameReachesAllClearAndWritesTheRecord) {
    World w;
    const long long score = playPerfectGame(w, 1);
    EXPECT_TRUE(w.form.Picture1.visible);
    EXPECT_EQ(w.s.stage, 6);
    EXPECT_GT(score, 30000);
    EXPECT_EQ(w.s.hiBeginner, score);
    ASSERT_FALSE(w.box.shown.empty());
    EXPECT_EQ(w.box.shown.back().first, "ハイスコア樹立！");
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " " + std::to_string(score) + "  0  0 \r\n");
}
