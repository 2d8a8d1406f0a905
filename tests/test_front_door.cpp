// The one door of every front-end's input: it brings the timers up to the
// clock before an input, and decides Enter, the first focus and the option
// group's arrows from the windows' rules.
#include "fixture.h"
#include "game/front_door.h"
#include <gtest/gtest.h>
#include <map>
#include <string>

using fixture::World;
namespace vk = model::vk;

namespace {

// The hole the next spawn tick picks, without drawing it.
int nextSpawnHole(const World& w) {
    game::Random probe = w.game.random;
    return static_cast<int>(probe.next() * 9);
}

} // namespace

// A wake-up the platform delivered late: a click at the moment the monster
// moved on meets the hole it left, not the monster that was shown.
TEST(FrontDoor, AClickAfterALateWakeUpMeetsTheMonsterOfItsOwnTime) {
    World w;
    game::Millis clock = 0;
    game::FrontDoor door(w.game, [&] { return clock; });
    w.startAndPlay();
    const game::Timer& spawn = w.timer(game::SpawnTimer);
    while (w.shownMonster() < 0 || nextSpawnHole(w) == w.shownMonster()) w.advance(10);
    const int left = w.shownMonster(), next = nextSpawnHole(w);
    const long long score = w.game.score();
    clock = spawn.due();
    const model::Rect r = w.form.absolute(*w.form.E[left]);
    door.press(w.form, r.left + r.width / 2, r.top + r.height / 2);
    door.release(w.form, r.left + r.width / 2, r.top + r.height / 2);
    EXPECT_EQ(w.timers.now(), clock);
    EXPECT_EQ(w.shownMonster(), next);
    EXPECT_EQ(w.game.score(), score) << "the click struck the monster that had moved on";
    EXPECT_FALSE(w.form.Spic[left]->visible);
}

// After START the title's buttons hide, but a front-end may still hold the
// focus on START: Enter in play presses no hidden button.
TEST(FrontDoor, EnterPressesNoHiddenButton) {
    World w;
    game::FrontDoor door(w.game, [&] { return w.timers.now(); });
    w.startAndPlay();
    ASSERT_EQ(w.game.phase(), game::Phase::Play);
    ASSERT_FALSE(w.form.Command3.visible);
    const long long time = w.game.time();
    door.key(w.form, &w.form.Command3, vk::Return);
    EXPECT_EQ(w.game.phase(), game::Phase::Play) << "Enter restarted the game";
    EXPECT_EQ(w.game.time(), time);
}

// The high-score window has one tab stop, its O.K.: the focus starts there,
// so Enter closes the window.
TEST(FrontDoor, AWindowOfOneTabStopGivesItTheFirstFocus) {
    World w;
    game::FrontDoor door(w.game, [&] { return w.timers.now(); });
    door.click(w.form.Command2);
    model::Window& form2 = *w.game.form2();
    ASSERT_TRUE(form2.visible());
    model::Widget* first = form2.firstFocus();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Command1");
    door.key(form2, first, vk::Return);
    EXPECT_FALSE(form2.visible());
    EXPECT_TRUE(w.form.visible());
}

// The title marks no button default: Enter on a mode option presses none,
// whichever button comes first in the layout.
TEST(FrontDoor, EnterOnTheTitlePressesOnlyTheButtonTheLayoutMarksDefault) {
    World w;
    game::FrontDoor door(w.game, [&] { return w.timers.now(); });
    model::Widget* first = w.form.firstFocus();
    ASSERT_EQ(first, &w.form.Option2);
    door.key(w.form, first, vk::Return);
    EXPECT_EQ(w.game.phase(), game::Phase::Title);
    EXPECT_EQ(w.game.form2(), nullptr) << "Enter opened the high-score window";
    EXPECT_TRUE(w.sound.played.empty());
}

// Left and Up choose the option before, Right and Down the one after, round
// the options shown: with two shown both ways agree, with three they do not.
TEST(FrontDoor, TheArrowsMoveTheModeEachItsOwnWayRoundTheShownOptions) {
    const std::string locked, unlocked = " 41000  41000  0 \r\n";
    const struct {
        const std::string& records;
        const char *from, *key, *to;
    } cases[] = {
        {locked, "Option2", "Left", "Option1"},    {locked, "Option2", "Right", "Option1"},
        {locked, "Option1", "Up", "Option2"},      {locked, "Option1", "Down", "Option2"},
        {unlocked, "Option2", "Left", "Option1"},  {unlocked, "Option2", "Up", "Option1"},
        {unlocked, "Option2", "Right", "Option3"}, {unlocked, "Option2", "Down", "Option3"},
        {unlocked, "Option1", "Left", "Option3"},  {unlocked, "Option3", "Right", "Option1"},
        {unlocked, "Option3", "Up", "Option2"},    {unlocked, "Option1", "Down", "Option2"},
    };
    const std::map<std::string, int> keys{{"Left", vk::Left}, {"Up", vk::Up}, {"Right", vk::Right}, {"Down", vk::Down}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.records == locked ? "two" : "three") + " options shown, " + c.key + " on " + c.from);
        World w(c.records);
        game::FrontDoor door(w.game, [&] { return w.timers.now(); });
        ASSERT_EQ(w.form.Option3.visible, c.records == unlocked);
        model::Widget& from = w.form[c.from];
        from.select();
        const game::KeyOutcome out = door.key(w.form, &from, keys.at(c.key));
        EXPECT_TRUE(out.consumed);
        ASSERT_NE(out.focus, nullptr);
        EXPECT_EQ(out.focus->name, c.to);
        EXPECT_TRUE(w.form[c.to].selected);
    }
}
