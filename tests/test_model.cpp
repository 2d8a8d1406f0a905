// The main window as data: its layout, stacking and hit-testing.
#include "model/form1.h"
#include "model/form2_form3.h"
#include "model/panel_paints.h"
#include "model/picture_box.h"
#include <gtest/gtest.h>
#include <string>

using model::Form1;

namespace {
// A null result, meaning no widget at that point, becomes the empty string, so a table row can
// expect "" and a mismatch prints names instead of pointers.
std::string hit(const Form1& f, int x, int y) {
    const model::Widget* w = f.hitTest(x, y);
    return w ? w->name : "";
}
} // namespace

// Checks the window as its constructor leaves it, with no game running. Later tests start from
// this state and hide or show only what their case needs, so a changed default here shifts their
// meaning too.
TEST(Model, DesignStateOfTheMainWindow) {
    Form1 f;
    EXPECT_EQ(f.caption, "GORVANTE KELDRO");
    EXPECT_EQ(f.clientWidth, 6210);
    EXPECT_EQ(f.clientHeight, 4950);
    for (const char* hidden : {"Option3", "Clip", "Atack", "Label7", "Shape8"})
        EXPECT_FALSE(f[hidden].visible) << hidden;
    for (const char* shown : {"Picture1", "Boad", "Frame1", "Label13", "Option1", "Option2", "Command1"})
        EXPECT_TRUE(f[shown].visible) << shown;
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(f.E[i]->visible);
        EXPECT_TRUE(f.Hole[i]->visible);
        EXPECT_FALSE(f.Spic[i]->visible);
    }
    EXPECT_TRUE(f.Option2.selected);
    EXPECT_FALSE(f.Option1.selected);
    // Hole(2) is 960 high where Hole(7) is 975. It therefore ends at 1080 + 960 = 2040, and the
    // hit test at y 2045 depends on that number.
    EXPECT_EQ(f.Hole[2]->rect, (model::Rect{3720, 1080, 975, 960}));
    EXPECT_EQ(f.Hole[7]->rect, (model::Rect{2640, 3000, 975, 975}));
    // The result of absolute is in window coordinates, the same ones hitTest takes.
    EXPECT_EQ(f.absolute(f.Label13), (model::Rect{4200, 3240, 1095, 255}));
}

// Where the focus goes once what shows has changed: it stays where it can be seen;
// off what the title panel covers it comes back to START; during play, with START
// hidden, it waits on the window; a window without a resting stop takes the next one.
TEST(Model, TheFocusStaysOnlyWhereItCanBeSeen) {
    struct Case {
        const char* name;
        bool play;        // the title panel and its controls hidden, as START leaves them
        const char* had;  // the widget with the focus, or none
        const char* kept; // where the focus goes, or none
    };
    const Case cases[] = {
        {"a shown button keeps it", false, "Command2", "Command2"},
        {"a gauge under the title panel gives it to START", false, "St", "Command3"},
        {"nothing gives it to START", false, nullptr, "Command3"},
        {"in play a gauge keeps it", true, "St", "St"},
        {"in play START hidden leaves it on the window", true, "Command3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1 f;
        // The game itself is not started here, so hiding the title panel and its controls by hand
        // stands in for play.
        if (c.play)
            for (model::Widget* w :
                 {&f.Picture1, &f.Frame1, &f.Option1, &f.Option2, &f.Command1, &f.Command2, &f.Command3})
                w->hide();
        // The lookup by name runs only when the case names a widget; otherwise a null pointer says
        // that nothing had the focus.
        const model::Widget* kept = f.focusKept(c.had ? &f[c.had] : nullptr);
        // Both sides turn null into "none", because a string must not be built or compared from a
        // null pointer.
        EXPECT_EQ(kept ? kept->name : "none", c.kept ? c.kept : "none");
    }
    const auto about = model::makeForm3();
    // An assertion that ends the test, since the next line dereferences the result.
    ASSERT_NE(about->focusKept(nullptr), nullptr);
    EXPECT_EQ(about->focusKept(nullptr)->name, "cmdOK");
}

// Each row arranges visibility on a new window and then asks for the widget at one point. Several
// rows share the point 2000,1500, so only what is showing can change the answer.
TEST(Model, ClicksGoToTheTopmostShowingWidget) {
    struct Case {
        const char* what;
        // A plain function pointer, so the setup lambdas may not capture anything.
        void (*setup)(Form1&);
        int x, y;
        const char* expected;
    };
    // Both panels are visible by design and each covers the grid, so both must go before a click
    // can reach a monster or a hole.
    auto play = [](Form1& f) {
        f.Picture1.hide();
        f.Boad.hide();
    };
    const Case cases[] = {
        {"the title panel covers the grid", [](Form1&) {}, 2000, 1500, "Picture1"},
        {"buttons lie in front of the title panel", [](Form1&) {}, 1000, 4200, "Command3"},
        {"option buttons lie over the frame", [](Form1&) {}, 900, 3300, "Option1"},
        {"the frame takes clicks off its options", [](Form1&) {}, 400, 3100, "Frame1"},
        {"Boad covers the grid during a countdown", [](Form1& f) { f.Picture1.hide(); }, 2000, 1500, "Boad"},
        {"Clip covers the grid",
         [](Form1& f) {
             // Clip starts hidden. The other two panels are taken away first so that the answer
             // cannot come from them.
             f.Picture1.hide();
             f.Boad.hide();
             f.Clip.show();
         },
         2000, 1500, "Clip"},
        {"a monster over its hole", play, 2000, 1500, "E(0)"},
        {"a hole where no monster shows",
         [](Form1& f) {
             f.Picture1.hide();
             f.Boad.hide();
             // The monster is visible by design and would take the click, as the row before shows.
             f.E[0]->hide();
         },
         2000, 1500, "Hole(0)"},
        {"a shown struck picture swallows the click",
         [](Form1& f) {
             f.Picture1.hide();
             f.Boad.hide();
             // E(0) stays visible at this same point, so the row passes only if the struck picture
             // lies in front of it.
             f.Spic[0]->show();
         },
         2000, 1500, "Spic(0)"},
        {"the lower row lies on top in the one-twip overlap", play, 2000, 2040, "E(3)"},
        {"just above the overlap is still the upper row", play, 2000, 2039, "E(0)"},
        {"Hole(2) is one pixel shorter: it ends where the row below begins",
         [](Form1& f) {
             f.Picture1.hide();
             f.Boad.hide();
             // All nine monsters go, not just the one above this hole, because those of the row
             // below also reach this height.
             for (auto* e : f.E) e->hide();
             // The hole below starts at 2040 and would take the click at 2045. With it hidden,
             // nothing is left there, since Hole(2) covers y from 1080 up to but not including
             // 2040.
             f.Hole[5]->hide();
         },
         4000, 2045, ""},
        {"Hole(1) reaches into the overlap",
         [](Form1& f) {
             f.Picture1.hide();
             f.Boad.hide();
             for (auto* e : f.E) e->hide();
             // Same height as the row before but the opposite result: 2045 is past the end of
             // Hole(2) yet still inside Hole(1). Hole(4) overlaps that strip from in front, so it
             // has to be hidden.
             f.Hole[4]->hide();
         },
         3000, 2045, "Hole(1)"},
        {"the gap between columns", play, 2560, 1500, ""},
        {"a gauge is windowed", play, 500, 600, "St"},
        {"the clock's label over its discs", play, 3100, 600, "Nokori"},
        {"the mash button over the red panel",
         [](Form1& f) {
             f.Picture1.hide();
             f.Boad.hide();
             // Both widgets start hidden. The panel is shown as well, so that the button has to
             // win by its place in the stack.
             f.Shape8.show();
             f.Atack.show();
         },
         500, 2800, "Atack"},
        {"outside the client area", [](Form1&) {}, 6220, 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each row, because the setups change visibility and would otherwise leak
        // into the next row.
        Form1 f;
        c.setup(f);
        EXPECT_EQ(hit(f, c.x, c.y), c.expected);
    }
}

// Option2 is selected at the start, so this checks that selecting one button clears the one that
// was set. Option3 is hidden by design, which shows that selection does not depend on visibility.
TEST(Model, OptionButtonsFormOneGroup) {
    Form1 f;
    f.Option3.select();
    EXPECT_TRUE(f.Option3.selected);
    EXPECT_FALSE(f.Option1.selected);
    EXPECT_FALSE(f.Option2.selected);
}

// A box is given by two corners, not by a corner and a size: HpFresh at 100 fills from 100 to 150.
// St's level bar runs from 0 to the value and Hp's from the value to 150. Values outside the gauge
// are kept as they are, as 170 and -7 show.
TEST(Model, BarPaintsInTheGaugesOwnScale) {
    struct Case {
        const char* what;
        void (*paint)(Form1&);
        const char* gauge;
        // Listed in painting order. The shaded bars paint the full height first and then a lighter
        // colour over the upper half, such as 5.5 of 11, so swapping the two would hide the
        // highlight.
        std::vector<model::FilledBox> boxes;
    };
    const auto red = model::rgb(255, 0, 0), white = model::rgb(255, 255, 255), blue = model::rgb(0, 0, 255),
               lightBlue = model::rgb(100, 100, 255), orange = model::rgb(255, 200, 100),
               yellow = model::rgb(255, 255, 0), paleYellow = model::rgb(255, 255, 100);
    const Case cases[] = {
        {"StFresh", [](Form1& f) { model::StFresh(f, 40); }, "St", {{0, 0, 40, 11, red}}},
        {"StFresh above 150 reaches past the gauge",
         [](Form1& f) { model::StFresh(f, 170); },
         "St",
         {{0, 0, 170, 11, red}}},
        {"StLoss", [](Form1& f) { model::StLoss(f, 12); }, "St", {{0, 0, 12, 11, white}}},
        {"HpFresh", [](Form1& f) { model::HpFresh(f, 100); }, "Hp", {{100, 0, 150, 11, red}}},
        {"HpFresh below 0 paints the whole gauge",
         [](Form1& f) { model::HpFresh(f, -7); },
         "Hp",
         {{-7, 0, 150, 11, red}}},
        {"HpLoss", [](Form1& f) { model::HpLoss(f, 120); }, "Hp", {{120, 0, 150, 11, white}}},
        {"SpgCharge",
         [](Form1& f) { model::SpgCharge(f, 60); },
         "Spg",
         {{60, 0, 100, 165, blue}, {60, 0, 100, 82.5, lightBlue}}},
        {"SpgCharge at or below 0 paints the whole gauge",
         [](Form1& f) { model::SpgCharge(f, -5); },
         "Spg",
         {{-5, 0, 100, 165, blue}, {-5, 0, 100, 82.5, lightBlue}}},
        {"StRefill",
         [](Form1& f) { model::StRefill(f, 75); },
         "St",
         {{75, 0, 150, 11, orange}, {75, 0, 150, 5.5, yellow}}},
        {"HpRefill",
         [](Form1& f) { model::HpRefill(f, 75); },
         "Hp",
         {{0, 0, 75, 11, orange}, {0, 0, 75, 5.5, paleYellow}}},
        {"StFull", [](Form1& f) { model::StFull(f); }, "St", {{0, 0, 150, 5.5, yellow}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form1 f;
        c.paint(f);
        std::vector<model::FilledBox> boxes;
        // Throws if an entry is not a filled box, so a text print left on a gauge fails the test.
        for (const auto& op : f[c.gauge].box().drawing()) boxes.push_back(std::get<model::FilledBox>(op));
        EXPECT_EQ(boxes, c.boxes);
    }
    Form1 f;
    model::StFull(f);
    // StFull paints only the upper half, as its row above shows; the orange of the lower half
    // comes from the background colour.
    EXPECT_EQ(f.St.box().background(), orange);
}

// Thirty refills of two boxes each would leave 60 entries if nothing were dropped. Each refill
// starts further left and still ends at 150, so it covers the earlier ones completely and they can
// go.
TEST(Model, AGaugeKeepsOnlyWhatCanStillBeSeen) {
    Form1 f;
    for (int level = 145; level >= 0; level -= 5) {
        model::StRefill(f, level);
        EXPECT_LE(f.St.box().drawing().size(), 2u);
    }
    f.St.box().setBackColor(model::rgb(255, 255, 255));
    // A new background colour wipes what was painted, so the stored drawing must be empty as well.
    EXPECT_TRUE(f.St.box().drawing().empty());
}

TEST(Model, PaintPrintsOnBothPanelsAndTheDrawingSurvivesHiding) {
    Form1 f;
    // The text is printed while the panel is hidden, so the drawing has to be stored and not just
    // put on the screen.
    f.Boad.hide();
    model::Paint(f, "READY?", 500, 200, model::rgb(255, 0, 255));
    f.Boad.show();
    const model::TextPrint boad{"READY?", 500, 200, {"Comic Sans Ms", 70}, model::rgb(255, 0, 255)};
    // Same text, position and colour as on Boad; only the font size differs, 20 against 70.
    const model::TextPrint clip{"READY?", 500, 200, {"Comic Sans Ms", 20}, model::rgb(255, 0, 255)};
    ASSERT_EQ(f.Boad.box().drawing().size(), 1u);
    EXPECT_EQ(std::get<model::TextPrint>(f.Boad.box().drawing()[0]), boad);
    EXPECT_EQ(std::get<model::TextPrint>(f.Clip.box().drawing()[0]), clip);
    f.Boad.box().Cls();
    EXPECT_TRUE(f.Boad.box().drawing().empty());
    EXPECT_TRUE(f.Boad.visible); // clearing leaves visibility alone
}

// Text of a fixed colour on a platform one (or the other way round) takes the
// window's platform colours to their classic values; texts that meet only
// colours of their own kind leave the platform's.
TEST(Model, PlatformColoursTurnClassicWhereTheyMeetFixedOnes) {
    using model::WidgetSpec;
    const model::Color face = model::ButtonFace, text = model::ButtonText, red = model::rgb(255, 0, 0);
    struct Case {
        const char* what;
        WidgetSpec label;
        model::Color windowBack;
        // True when the whole window is expected to switch, not just the label.
        bool classic;
    };
    const Case cases[] = {
        {"platform text on its window's platform face", {.fore = text}, face, false},
        {"platform text on a platform face of its own", {.fore = text, .back = face, .opaque = true}, red, false},
        {"fixed text on its window's platform face", {.fore = red}, face, true},
        {"fixed text on an opaque platform face", {.fore = red, .back = face, .opaque = true}, red, true},
        {"platform text on a fixed face", {.fore = text, .back = red, .opaque = true}, face, true},
        {"platform text on its window's fixed colour", {.fore = text}, red, true},
        {"a fixed picture box on a platform window", {.kind = model::Kind::PictureBox, .back = red}, face, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This box has no text, so it never causes the switch. It shows that one label's mix
        // changes platform colours elsewhere in the window, and that a platform fill beside a
        // fixed one is no mix.
        WidgetSpec label = c.label, other{.name = "other", .kind = model::Kind::PictureBox, .back = face};
        label.name = "label";
        const model::Window win({"w", "", 1500, 1500, c.windowBack}, {label, other});
        const model::Widget& l = win["label"];
        EXPECT_EQ(win.shown(l.fore), c.classic ? model::classic(c.label.fore) : c.label.fore);
        EXPECT_EQ(win.shown(win.back), c.classic ? model::classic(c.windowBack) : c.windowBack);
        // The classic face colour is written out as numbers, so this does not lean on the classic
        // function as the two checks above do.
        EXPECT_EQ(win.shown(win["other"].box().background()), c.classic ? model::rgb(212, 208, 200) : face);
        // The layout's own colours stay as it gives them.
        EXPECT_EQ(l.fore, c.label.fore);
    }
    // The three windows all mix them.
    const model::Form1 f;
    EXPECT_EQ(f.shown(f["Option1"].fore), model::rgb(0, 0, 0));
    const auto about = model::makeForm3();
    EXPECT_EQ(about->shown(about->back), model::rgb(212, 208, 200));
}
