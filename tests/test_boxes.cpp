// The rules wait for a message box without holding a call: the routine that
// opened it goes on when the player answers, the timer whose tick opened it
// waits with it, the other timers go on, and no input reaches the windows.
// Every box here is held open and answered later, as a box that does not
// block (the browser's, Qt's) answers.
#include "fixture.h"
#include "game/front_door.h"
#include "steered_play.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using fixture::World;
using Box = std::pair<std::string, std::string>; // text, title

namespace {

const std::string Record = "ハイスコア樹立！";

std::string yourScore(long long score) { return "あなたのスコアは　" + std::to_string(score) + "　です。"; }

// A miss with the spirit gauge at its limit: GAME OVER, from an input.
void loseByAMiss(World& w, long long score) {
    w.startAndPlay(2);
    w.form.Sco.setCaption(std::to_string(score));
    w.s.dmg = 150;
    w.clickOn(*w.form.Hole[w.emptyHole()]);
}

} // namespace

// One box at a time, in the rules' order, each opening only once the one
// before it is answered; the title screen comes back after the last. Time
// passing between the answers changes nothing.
TEST(Boxes, TheEndOfAGameOpensItsBoxesOneAfterAnotherAndTheTitleAfterTheLast) {
    const std::string Title = game::AppTitle;
    struct Case {
        const char* what;
        std::string records;
        void (*end)(World&);
        std::vector<Box> boxes;
        std::string onDisk; // while the first box is up
    };
    const Case cases[] = {
        {"time over with a record",
         " 100  200  300 \r\n",
         [](World& w) { w.endWithScore(2, 900); },
         {{"TIME OVER", Title}, {yourScore(900), "TIME OVER"}, {Record, Title}},
         " 100  900  300 \r\n"},
        {"time over without one",
         fixture::UnbeatenRecords,
         [](World& w) { w.endWithScore(2, 900); },
         {{"TIME OVER", Title}, {yourScore(900), "TIME OVER"}},
         fixture::UnbeatenRecords},
        {"game over with a record",
         " 100  200  300 \r\n",
         [](World& w) { loseByAMiss(w, 500); },
         {{"GAME OVER ", Title}, {yourScore(500), "GAME OVER"}, {Record, Title}},
         " 100  500  300 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w(c.records);
        w.box.hold = true;
        c.end(w);
        EXPECT_EQ(w.dir.read("GORVANTE.dat"), c.onDisk) << "the record is saved before any box";
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            SCOPED_TRACE(c.boxes[i].first);
            ASSERT_EQ(w.box.shown.size(), i + 1);
            EXPECT_EQ(w.box.shown[i], c.boxes[i]);
            EXPECT_EQ(w.box.openTexts(), std::vector<std::string>{c.boxes[i].first});
            EXPECT_TRUE(w.game.boxOpen());
            w.advance(5000);
            EXPECT_EQ(w.box.shown.size(), i + 1) << "a box opened before the one up was answered";
            EXPECT_FALSE(w.form.Picture1.visible) << "the title screen came back behind a box";
            w.box.answer();
        }
        EXPECT_EQ(w.box.shown.size(), c.boxes.size());
        EXPECT_FALSE(w.game.boxOpen());
        EXPECT_TRUE(w.form.Picture1.visible);
        EXPECT_TRUE(w.form.Command3.visible);
        EXPECT_EQ(w.game.phase(), game::Phase::Title);
    }
}

// The tally's last tick opens the record box over the ALL CLEAR screen: the
// tally does not tick again until it is answered, while another timer goes
// on; the answer brings the title screen back and stops the tally.
TEST(Boxes, TheTimerWaitingOnItsBoxIsPassedOverWhileTheOthersGoOn) {
    World w(" 41000  40000  0 \r\n");
    w.box.hold = true;
    steered::allClear(w, 41000);
    w.advance(16000);
    ASSERT_EQ(w.box.openTexts(), std::vector<std::string>{Record});
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 41000  41000  0 \r\n");
    EXPECT_EQ(w.s.tallyTicks, 12);
    const std::vector<std::string> panel = w.printed(w.form.Clip);
    // The spirit gauge settles meanwhile, one step each 50 ms.
    w.s.dmg = static_cast<game::i16>(w.s.dmgShown + 40);
    w.timer(game::SpiritGaugeTimer).setEnabled(true);
    w.advance(10000);
    EXPECT_EQ(w.s.dmgShown, w.s.dmg) << "the other timers stopped behind the box";
    EXPECT_EQ(w.s.tallyTicks, 12) << "the tally ticked again behind its own box";
    EXPECT_EQ(w.printed(w.form.Clip), panel);
    EXPECT_TRUE(w.timer(game::TallyTimer).enabled());
    EXPECT_FALSE(w.form.Picture1.visible);
    EXPECT_TRUE(w.form.Clip.visible);

    w.box.answer();
    EXPECT_FALSE(w.game.boxOpen());
    EXPECT_TRUE(w.form.Picture1.visible);
    EXPECT_TRUE(w.form.Option3.visible) << "the record unlocked MASTER";
    EXPECT_FALSE(w.form.Clip.visible);
    EXPECT_FALSE(w.timer(game::TallyTimer).enabled());
    w.advance(10000);
    EXPECT_EQ(w.s.tallyTicks, 12);
    EXPECT_EQ(w.box.shown.size(), 1u);
}

// No rule opens a box from another timer while one is up, but the waiting
// nests: a record box from the tally's last tick opens over the time-over
// box, both stay up, and whichever is answered first lets its own routine go
// on while the other still waits.
TEST(Boxes, ASecondBoxFromAnotherTimerOpensOverTheFirstAndEitherMayBeAnsweredFirst) {
    for (const bool newestFirst : {true, false}) {
        SCOPED_TRACE(newestFirst ? "the newer box answered first" : "the older box answered first");
        World w(" 100  200  300 \r\n");
        w.box.hold = true;
        w.endWithScore(2, 150);
        ASSERT_EQ(w.box.openTexts(), std::vector<std::string>{"TIME OVER"});
        // The tally's last step armed behind the box, with a score that beats the record.
        w.s.tallyTicks = 13;
        w.form.Sco.setCaption("900");
        w.timer(game::TallyTimer).setEnabled(true);
        w.advance(2000);
        ASSERT_EQ(w.box.openTexts(), (std::vector<std::string>{"TIME OVER", Record}));
        EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 100  900  300 \r\n");

        if (newestFirst) {
            w.box.answer(1);
            // The tally is done: the title screen is back behind the time-over box.
            EXPECT_FALSE(w.timer(game::TallyTimer).enabled());
            EXPECT_FALSE(w.form.Clip.visible);
            EXPECT_TRUE(w.form.Picture1.visible);
            EXPECT_EQ(w.box.openTexts(), std::vector<std::string>{"TIME OVER"});
            EXPECT_TRUE(w.game.boxOpen());
            w.box.answer();
            EXPECT_EQ(w.box.openTexts(), std::vector<std::string>{yourScore(900)});
            w.box.answer();
        } else {
            w.box.answer(0);
            EXPECT_EQ(w.box.openTexts(), (std::vector<std::string>{Record, yourScore(900)}));
            w.box.answer(1);
            // The end of the game is done; the tally still waits on its box, and does not tick.
            EXPECT_EQ(w.box.openTexts(), std::vector<std::string>{Record});
            EXPECT_TRUE(w.game.boxOpen());
            w.advance(4000);
            EXPECT_EQ(w.s.tallyTicks, 12);
            EXPECT_TRUE(w.timer(game::TallyTimer).enabled());
            w.box.answer();
            EXPECT_FALSE(w.timer(game::TallyTimer).enabled());
        }
        EXPECT_FALSE(w.game.boxOpen());
        EXPECT_TRUE(w.box.openTexts().empty());
        EXPECT_TRUE(w.form.Picture1.visible);
        EXPECT_FALSE(w.form.Clip.visible);
        // The record was told once, by the routine that set it.
        EXPECT_EQ(w.box.texts(), (std::vector<std::string>{"TIME OVER", Record, yourScore(900)}));
        w.advance(10000);
        EXPECT_EQ(w.box.shown.size(), 3u);
    }
}

// Behind a box the front door hands no input to the windows: no click, no
// real control's click, no key (Ctrl+Q included) does anything, and every key
// goes no further. The clock goes on. Once the last box is answered, input acts again.
TEST(Boxes, InputBehindABoxIsDropped) {
    World w(fixture::UnbeatenRecords);
    game::FrontDoor door(w.game, [&] { return w.timers.now(); });
    w.box.hold = true;
    w.endWithScore(2, 900);
    ASSERT_TRUE(w.game.boxOpen());
    const int hole = w.emptyHole();
    ASSERT_GE(hole, 0);
    const model::Rect r = w.form.absolute(*w.form.Hole[hole]);
    const auto dmg = w.s.dmg;
    const std::string time = w.form.Nokori.caption;
    for (int answered = 0; answered < 2; ++answered) {
        door.press(w.form, r.left + r.width / 2, r.top + r.height / 2);
        door.release(w.form, r.left + r.width / 2, r.top + r.height / 2);
        door.click(w.form.Command3);
        door.click(w.form.Command2);
        for (const auto& [key, ctrl] : {std::pair{model::vk::Up, false}, std::pair{model::vk::Tab, false},
                                        std::pair{model::vk::Return, false}, std::pair{model::vk::Q, true}}) {
            const game::KeyOutcome out = door.key(w.form, key, false, ctrl);
            EXPECT_TRUE(out.consumed) << key;
            EXPECT_EQ(out.focus, nullptr) << key;
        }
        door.tick();
        EXPECT_EQ(w.s.dmg, dmg) << "a miss behind the box";
        EXPECT_EQ(w.form.Nokori.caption, time);
        EXPECT_FALSE(w.game.ended()) << "Ctrl+Q behind the box";
        EXPECT_FALSE(w.form.Picture1.visible);
        EXPECT_FALSE(w.form.Command3.visible) << "START behind the box";
        EXPECT_EQ(w.game.form2(), nullptr) << "High Score behind the box";
        EXPECT_EQ(w.box.shown.size(), static_cast<std::size_t>(answered + 1));
        w.box.answer();
    }
    ASSERT_FALSE(w.game.boxOpen());
    ASSERT_EQ(w.game.phase(), game::Phase::Title);
    door.click(w.form.Command3);
    EXPECT_EQ(w.game.phase(), game::Phase::Countdown);
}

// The end of the session (SIGTERM on Linux comes as the menu's END) may come
// while a box is up: the run ends at once, and an answer that still comes
// lets nothing of the game go on. A box never answered is let go with the game.
TEST(Boxes, TheRunEndedBehindABoxGoesNoFurtherWhenTheBoxIsAnswered) {
    World w(" 100  200  300 \r\n");
    game::FrontDoor door(w.game, [&] { return w.timers.now(); });
    w.box.hold = true;
    w.endWithScore(2, 900);
    ASSERT_EQ(w.box.openTexts(), std::vector<std::string>{"TIME OVER"});
    door.menu(game::Menu::End);
    EXPECT_TRUE(w.game.ended());
    EXPECT_TRUE(w.quit);
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 100  900  300 \r\n");
    w.box.answer();
    EXPECT_TRUE(w.box.openTexts().empty()) << "a box opened after the end";
    EXPECT_FALSE(w.form.Picture1.visible);
    EXPECT_EQ(w.box.shown.size(), 1u);

    // Another run whose box is still up when the game is destroyed.
    World left(fixture::UnbeatenRecords);
    left.box.hold = true;
    left.endWithScore(2, 900);
    EXPECT_TRUE(left.game.boxOpen());
}
