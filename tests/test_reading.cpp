// What a screen reader hears of each window, as every front-end reads it out:
// only what can be seen, top-down, by the names and roles a player knows.
#include "fixture.h"
#include "model/reading.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

std::string names(const std::vector<model::Reading>& read) {
    std::string out;
    for (const model::Reading& r : read) out += (out.empty() ? "" : "|") + r.name;
    return out;
}

// The title panel leaves only the logo, the modes and the buttons in sight.
TEST(Reading, TheTitleScreenReadsWhatCanBeSeenTopDown) {
    fixture::World w;
    const auto read = model::readOut(w.form);
    EXPECT_EQ(names(read), "GORVANTE KELDRO|MODE SELECT|BEGINNER|NORMAL|？？？？？？|START|END|High Score");
    const std::map<std::string, model::Role> roles{{"GORVANTE KELDRO", model::Role::Graphic},
                                                   {"MODE SELECT", model::Role::Grouping},
                                                   {"NORMAL", model::Role::Option},
                                                   {"START", model::Role::Button}};
    for (const model::Reading& r : read) {
        if (roles.count(r.name)) {
            EXPECT_EQ(r.role, roles.at(r.name)) << r.name;
        }
        if (r.role == model::Role::Option) {
            EXPECT_EQ(r.checked, r.name == "NORMAL") << r.name;
        }
    }
}

// In play the gauges read as progress bars with their levels, and the grid
// as one picture that says where the monster is.
TEST(Reading, TheGaugesCarryTheirLevelsAndTheGridItsMonster) {
    fixture::World w;
    w.startAndPlay();
    w.advance(1000);
    std::map<std::string, model::Reading> byName;
    for (const model::Reading& r : model::readOut(w.form)) byName[r.name] = r;
    const std::map<std::string, std::pair<int, int>> gauges{
        {"精神力 (spirit)", {150, 150}}, {"体力 (stamina)", {150, 150}}, {"気合 (charge)", {0, 100}}};
    for (const auto& [name, level] : gauges) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(byName.count(name));
        EXPECT_EQ(byName[name].role, model::Role::ProgressBar);
        EXPECT_EQ(byName[name].value, level.first);
        EXPECT_EQ(byName[name].maximum, level.second);
    }
    for (int waited = 0; w.shownMonster() < 0 && waited < 5000; waited += 10) w.advance(10);
    const int shown = w.shownMonster();
    ASSERT_GE(shown, 0);
    std::string grid;
    for (const model::Reading& r : model::readOut(w.form))
        if (r.name.rfind("grid", 0) == 0) grid = r.name;
    EXPECT_EQ(grid,
              "grid: monster in row " + std::to_string(shown / 3 + 1) + ", column " + std::to_string(shown % 3 + 1));
}

// The high-score window is named by its heading and read with the heading
// once; the main window behind it reads as nothing.
TEST(Reading, TheSmallWindowsAreNamedByTheirCaptionOrHeading) {
    fixture::World w;
    w.clickOn(w.form.Command2);
    ASSERT_NE(w.game.form2(), nullptr);
    EXPECT_EQ(model::dialogName(*w.game.form2()), "Gorvante Keldro High Score");
    EXPECT_EQ(names(model::readOut(*w.game.form2())),
              "Gorvante Keldro High Score|BEGINNER MODE|0|NORMAL MODE|0|????????MODE|0|O.K.");
    EXPECT_TRUE(model::readOut(w.form).empty());
    w.game.Form2_Command1_Click();
    w.game.Vol_Click();
    ASSERT_NE(w.game.form3(), nullptr);
    EXPECT_EQ(model::dialogName(*w.game.form3()), "バージョン情報");
}

} // namespace
