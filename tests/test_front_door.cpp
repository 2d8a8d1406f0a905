// The one door of every front-end's input: it brings the timers up to the
// clock before an input, and decides Enter, Space, the option group's arrows,
// which window has the keys and where each window's focus is, from the
// windows' rules.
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

// START pressed takes the focus, then hides with the title's buttons: Enter in
// play presses no hidden button.
TEST(FrontDoor, EnterPressesNoHiddenButton) {
    World w;
    game::FrontDoor door(w.game, [&] { return w.timers.now(); });
    door.click(w.form.Command3);
    w.advance(4000);
    ASSERT_EQ(w.game.phase(), game::Phase::Play);
    ASSERT_FALSE(w.form.Command3.visible);
    const long long time = w.game.time();
    door.key(w.form, vk::Return);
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
    model::Widget* first = door.focus(form2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Command1");
    door.key(form2, vk::Return);
    EXPECT_FALSE(form2.visible());
    EXPECT_TRUE(w.form.visible());
}

// The title marks no button default: Enter on a mode option presses none,
// whichever button comes first in the layout.
TEST(FrontDoor, EnterOnTheTitlePressesOnlyTheButtonTheLayoutMarksDefault) {
    World w;
    game::FrontDoor door(w.game, [&] { return w.timers.now(); });
    ASSERT_EQ(door.focus(w.form), &w.form.Option2);
    door.key(w.form, vk::Return);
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
        door.focusOn(from);
        const game::KeyOutcome out = door.key(w.form, keys.at(c.key));
        EXPECT_TRUE(out.consumed);
        ASSERT_NE(out.focus, nullptr);
        EXPECT_EQ(out.focus->name, c.to);
        EXPECT_TRUE(w.form[c.to].selected);
    }
}

namespace {

// A door whose front-end notes every focus it is told of, as a window and a widget name.
struct Door {
    explicit Door(World& w) : door(w.game, [&w] { return w.timers.now(); }) {
        door.onFocusMoved([this](model::Window& win, model::Widget* f) {
            told.push_back(win.name + "." + (f ? f->name : std::string("-")));
        });
    }
    std::string focus(const model::Window& win) const {
        const model::Widget* f = door.focus(win);
        return f ? f->name : "";
    }
    std::string active() const { return door.active() ? door.active()->name : ""; }
    game::FrontDoor door;
    std::vector<std::string> told;
};

} // namespace

// Each window keeps its own focus: shown again, a window has it where it was
// when it hid, and takes the keys; hidden, it hands them to the window it stays above.
TEST(FrontDoor, AWindowShownAgainHasItsFocusWhereItWas) {
    World w;
    Door d(w);
    d.door.key(w.form, vk::Tab);
    ASSERT_EQ(d.focus(w.form), "Command2");
    d.door.menu(game::Menu::Version);
    model::Window& about = *w.game.form3();
    EXPECT_EQ(d.active(), "Form3");
    EXPECT_EQ(d.focus(about), "cmdOK");
    d.door.key(about, vk::Tab);
    EXPECT_EQ(d.focus(about), "picIcon");
    d.door.key(about, vk::Escape);
    ASSERT_FALSE(about.visible());
    EXPECT_EQ(d.active(), "Form1");
    EXPECT_EQ(d.focus(w.form), "Command2");
    d.told.clear();
    d.door.menu(game::Menu::Version);
    EXPECT_EQ(d.active(), "Form3");
    EXPECT_EQ(d.focus(about), "picIcon");
    EXPECT_EQ(d.told, std::vector<std::string>{"Form3.picIcon"}) << "the front-end was not told where the focus is";
    // Brought to the front while it shows: it takes the keys again.
    d.door.activate(w.form);
    EXPECT_EQ(d.active(), "Form1");
    d.door.menu(game::Menu::Version);
    EXPECT_EQ(d.active(), "Form3");
}

// START hides as it is pressed; until the game ends nothing of the title can
// take the focus, so the window keeps it; then it is on START again, told to the front-end.
TEST(FrontDoor, AfterAGameTheFocusIsOnStart) {
    World w;
    Door d(w);
    d.door.click(w.form.Command3);
    EXPECT_EQ(d.focus(w.form), "");
    w.advance(4000);
    d.door.tick();
    ASSERT_EQ(w.game.phase(), game::Phase::Play);
    EXPECT_EQ(d.focus(w.form), "");
    d.told.clear();
    w.advance(100000);
    d.door.tick();
    ASSERT_EQ(w.game.phase(), game::Phase::Title);
    EXPECT_EQ(d.focus(w.form), "Command3");
    EXPECT_EQ(d.told, std::vector<std::string>{"Form1.Command3"});
    d.door.key(w.form, vk::Return);
    EXPECT_EQ(w.game.phase(), game::Phase::Countdown);
}

// Space presses the focused button and is taken, so a platform's own button
// does not press it again; on the chosen option it is taken and changes nothing;
// elsewhere it goes on.
TEST(FrontDoor, SpacePressesTheFocusedButtonOnce) {
    World w;
    Door d(w);
    EXPECT_TRUE(d.door.key(w.form, vk::Space).consumed);
    EXPECT_EQ(w.game.form2(), nullptr);
    EXPECT_TRUE(w.form.Option2.selected);
    EXPECT_TRUE(w.sound.played.empty());
    d.door.key(w.form, vk::Tab);
    EXPECT_TRUE(d.door.key(w.form, vk::Space).consumed);
    ASSERT_NE(w.game.form2(), nullptr);
    EXPECT_TRUE(w.game.form2()->visible());
    EXPECT_EQ(d.active(), "Form2");
    EXPECT_EQ(d.focus(*w.game.form2()), "Command1");
    d.door.key(*w.game.form2(), vk::Space);
    EXPECT_FALSE(w.game.form2()->visible());
    EXPECT_EQ(d.focus(w.form), "Command2");
    d.door.menu(game::Menu::Version);
    d.door.key(*w.game.form3(), vk::Tab);
    ASSERT_EQ(d.focus(*w.game.form3()), "picIcon");
    EXPECT_FALSE(d.door.key(*w.game.form3(), vk::Space).consumed);
    EXPECT_TRUE(w.game.form3()->visible());
}

// A button or an option pressed takes the focus, by the pointer on a painted
// one or by its own click; one the player cannot see is not pressed at all.
TEST(FrontDoor, APressedControlTakesTheFocus) {
    World w;
    Door d(w);
    const model::Rect r = w.form.absolute(w.form.Option1);
    d.door.press(w.form, r.left + r.width / 2, r.top + r.height / 2);
    d.door.release(w.form, r.left + r.width / 2, r.top + r.height / 2);
    EXPECT_EQ(d.focus(w.form), "Option1");
    EXPECT_EQ(d.told.back(), "Form1.Option1");
    d.door.click(w.form.Option2);
    EXPECT_EQ(d.focus(w.form), "Option2");
    EXPECT_TRUE(w.form.Option2.selected);
    d.door.key(w.form, vk::Tab);
    d.door.click(w.form.Option2);
    EXPECT_EQ(d.focus(w.form), "Option2") << "an option already chosen takes the focus too";
    // The platform moved it: the door follows, and Tab goes on from there.
    d.door.focusOn(w.form.Command1);
    EXPECT_EQ(d.door.key(w.form, vk::Tab).focus, &w.form.Picture1);
    d.door.click(w.form.Command3);
    w.advance(4000);
    ASSERT_EQ(w.game.phase(), game::Phase::Play);
    d.door.click(w.form.Command2);
    EXPECT_EQ(w.game.form2(), nullptr) << "a hidden button was pressed";
    EXPECT_EQ(d.focus(w.form), "");
}
