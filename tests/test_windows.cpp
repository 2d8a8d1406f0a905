// The high-score window, the About window and the END commands.
#include "fixture.h"
#include <gtest/gtest.h>

using fixture::World;

TEST(HighScoreWindow, ShowsTheRecordsOfThatMoment) {
    struct Case {
        const char* file;
        const char *beginner, *normal, *master, *label5;
        bool star9, star10, star11;
    };
    // A star needs 40000 in its own mode, and 39999 is too little. The MASTER MODE caption needs
    // more than that in both of the first two records: 41000 and 41000 show it, while 40000 twice,
    // or 41000 beside -5, does not.
    const Case cases[] = {
        {"", "0", "0", "0", "????????MODE", false, false, false},
        {" 40000  39999  0 \r\n", "40000", "39999", "0", "????????MODE", true, false, false},
        {" 40000  40000  0 \r\n", "40000", "40000", "0", "????????MODE", true, true, false},
        {" 41000  41000  0 \r\n", "41000", "41000", "0", "MASTER MODE", true, true, false},
        {"-5 41000 40000", "-5", "41000", "40000", "????????MODE", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        World w(c.file);
        EXPECT_EQ(w.game.form2(), nullptr); // made on first use
        w.clickOn(w.form.Command2);
        model::Window& f2 = *w.game.form2();
        EXPECT_TRUE(f2.visible());
        EXPECT_FALSE(w.form.visible());
        EXPECT_EQ(f2["Label2"].caption, c.beginner);
        EXPECT_EQ(f2["Label4"].caption, c.normal);
        EXPECT_EQ(f2["Label6"].caption, c.master);
        EXPECT_EQ(f2["Label5"].caption, c.label5);
        EXPECT_EQ(f2["Label9"].visible, c.star9);
        EXPECT_EQ(f2["Label10"].visible, c.star10);
        EXPECT_EQ(f2["Label11"].visible, c.star11);
        EXPECT_EQ(w.sound.played, std::vector<std::string>{"wav/a.wav"});
        // Closing only hides the window, so the reference f2 is still good for the checks that
        // follow.
        w.game.Form2_Command1_Click();
        EXPECT_TRUE(w.form.visible());
        EXPECT_FALSE(f2.visible());
        EXPECT_TRUE(w.form.Picture1.visible);
    }
}

TEST(HighScoreWindow, UnlockingBetweenTwoOpeningsAndStarsThatStay) {
    World w(" 41000  40000  40000 \r\n");
    w.clickOn(w.form.Command2);
    model::Window& f2 = *w.game.form2();
    EXPECT_EQ(f2["Label5"].caption, "????????MODE");
    EXPECT_TRUE(f2["Label11"].visible);
    w.game.Form2_Command1_Click();
    // The record is changed in the game's state and not in the file, so the new caption shows that
    // each opening reads the state again.
    w.s.hiNormal = 41000;
    w.s.hiMaster = 0; // a star once shown stays shown
    w.clickOn(w.form.Command2);
    EXPECT_EQ(w.game.form2(), &f2);
    EXPECT_EQ(f2["Label5"].caption, "MASTER MODE");
    // The caption follows the record down to 0 while the star beside it stays: opening the window
    // again can turn a star on but does not turn it off.
    EXPECT_EQ(f2["Label6"].caption, "0");
    EXPECT_TRUE(f2["Label11"].visible);
}

TEST(AboutWindow, OpensPlaysItsCueAndHidesOnOk) {
    World w;
    w.game.Vol_Click();
    model::Window* about = w.game.form3();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->visible());
    EXPECT_EQ(about->caption, "バージョン情報");
    EXPECT_EQ((*about)["lblVersion"].caption, "Ver 1.01");
    EXPECT_TRUE(w.form.visible()); // not modal: the main window stays
    // A second click while the window is open keeps the same window and plays the cue again, hence
    // two entries in the list of sounds.
    w.game.Vol_Click();
    EXPECT_EQ(w.game.form3(), about);
    EXPECT_TRUE(about->visible());
    EXPECT_EQ(w.sound.played, (std::vector<std::string>{"wav/a.wav", "wav/a.wav"}));
    w.game.Form3_cmdOK_Click();
    EXPECT_FALSE(about->visible());
    EXPECT_TRUE((*about)["cmdOK"].isDefault);
    EXPECT_TRUE((*about)["cmdOK"].isCancel);
}

TEST(AboutWindow, ThePlayClockKeepsRunningBehindIt) {
    World w;
    w.startAndPlay();
    w.game.Vol_Click();
    w.advance(4000);
    // The 4000 ms are ten periods of the 400 ms clock timer. The first spawn, due after 1000 ms,
    // falls within them as well, so a monster has to be up.
    EXPECT_EQ(w.game.time(), 89);
    EXPECT_GE(w.shownMonster(), 0);
}

TEST(End, QuitsAtOnceDuringPlayWithoutWritingTheRecord) {
    // The menu command is given in the middle of play, the button is clicked without play having
    // started; both must end the program in the same state.
    for (bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "menu" : "button");
        World w(" 10  20  30 \r\n");
        if (menu) {
            w.startAndPlay();
            // A score far above the three records, so that a quit which saved it would show as a
            // changed file.
            w.form.Sco.setCaption("99999");
            w.game.ENd_Click();
        } else {
            w.clickOn(w.form.Command1);
        }
        EXPECT_TRUE(w.quit);
        EXPECT_TRUE(w.game.ended());
        // No timer is left running, so the minute that passes below can change neither the time
        // shown nor open a message box.
        EXPECT_EQ(w.timers.nextDue(), -1);
        const std::string time = w.form.Nokori.caption;
        w.advance(60000);
        EXPECT_EQ(w.form.Nokori.caption, time);
        EXPECT_TRUE(w.box.shown.empty());
        EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 10  20  30 \r\n");
    }
}
