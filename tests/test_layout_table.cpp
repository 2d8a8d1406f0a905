// Every widget of the three windows against the layout tables: kind, place
// and size, colours, look, state at start, and the stacking within each container.
#include "model/form1.h"
#include "model/form2_form3.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using model::Align;
using model::Color;
using model::Font;
using model::Kind;
using model::Rect;
using model::rgb;
using model::ShapeKind;

namespace {

// One row of a layout table. A colour left out is not the widget's to show:
// a transparent label has no background, a button the platform's look.
struct Row {
    // The key for the lookup in checkRow and the trace text of a failure, so it must match the
    // model's own widget name exactly.
    const char* name;
    Kind kind;
    Rect rect; // in its container
    // An unset colour skips its comparison. For a picture box, back is compared twice: with the
    // widget's field and with the background its box reports.
    std::optional<Color> fore, back;
    bool opaque = false; // labels: the background shows
    bool visible = true;
    // An empty string is not the same as nullptr. STAGE gives "" and so must start with no text,
    // while lblDescription leaves the caption out and may hold anything.
    const char* caption = nullptr; // nullptr: not compared (written at run time)
    std::optional<Font> font;      // an empty face is the default font, whatever its size
    // Compared for labels alone, together with autoSize and wrap. A label row that leaves them out
    // still asserts left alignment, no autosizing and no wrapping; in a row of another kind they
    // check nothing.
    Align align = Align::Left;
    bool autoSize = false, wrap = false;
    // Empty means directly on the window. It is compared in every row, so leaving it out is an
    // assertion too: Option1 lies within Frame1's rectangle, yet its row demands that it be the
    // window's child, with window coordinates.
    const char* container = "";
    std::optional<ShapeKind> shape;
};

// Compares one widget with its row. Fields that are plain values are checked even when the row
// leaves them at their defaults; optional fields and the caption are checked when given. The
// function has to return void because ASSERT_NE leaves it with a bare return.
void checkRow(const model::Window& win, const Row& r) {
    SCOPED_TRACE(r.name);
    const model::Widget* found = win.find(r.name);
    // Stops before the null pointer is dereferenced below. It leaves this call alone, so one
    // missing widget fails its own row and the caller's loop goes on to the next.
    ASSERT_NE(found, nullptr);
    const model::Widget& w = *found;
    EXPECT_EQ(w.kind, r.kind);
    EXPECT_EQ(w.container, r.container);
    EXPECT_EQ(w.rect, r.rect);
    if (r.fore) {
        EXPECT_EQ(w.fore, *r.fore);
    }
    if (r.back) {
        EXPECT_EQ(w.back, *r.back);
    }
    // The opaque flag is a label's matter, so rows of other kinds may leave it false without
    // claiming anything. For a label, false is checked: a row without .opaque says that what lies
    // behind shows through.
    if (r.kind == Kind::Label) {
        EXPECT_EQ(w.opaque, r.opaque);
    }
    // The box reports a background of its own besides the widget's back field. Checking both
    // catches a layout colour that was stored in the widget but did not reach the surface that is
    // drawn on.
    if (r.kind == Kind::PictureBox && r.back) {
        EXPECT_EQ(w.box().background(), *r.back);
    }
    EXPECT_EQ(w.visible, r.visible);
    if (r.caption) {
        EXPECT_EQ(w.caption, r.caption);
    }
    // The face is compared first, by itself. A row with Default, such as Frame1, passes if the
    // widget's face is empty too, whatever the other font fields hold; a row that names a face,
    // such as Font{Comic, 12}, goes on to compare the whole font.
    if (r.font) {
        EXPECT_EQ(w.font.face, r.font->face);
        if (!r.font->face.empty()) {
            EXPECT_EQ(w.font, *r.font);
        }
    }
    if (r.kind == Kind::Label) {
        EXPECT_EQ(w.align, r.align);
        EXPECT_EQ(w.autoSize, r.autoSize);
        EXPECT_EQ(w.wrap, r.wrap);
    }
    if (r.shape) {
        EXPECT_EQ(w.shape, *r.shape);
    }
}

// The names of a container's widgets in stacking order, the first on top.
std::vector<std::string> stacking(const model::Window& win, const std::string& container, bool windowed) {
    std::vector<std::string> out;
    // The filter keeps the order of widgets(), so the result is front to back just as far as that
    // list is. Windowed and lightweight widgets are asked for separately because the windowed ones
    // lie above the others in the same container, wherever they stand in the list.
    for (const auto& w : win.widgets())
        if (w->container == container && w->windowed() == windowed) out.push_back(w->name);
    return out;
}

const std::string Comic = "Comic Sans MS";
// Two different faces, a single full-width letter apart. Fonts are compared by the exact name, so
// swapping them in a row makes the test fail.
const std::string Pop = "ＤＦPOP体", PPop = "ＤＦＰPOP体";
const Font Default{};
constexpr Color Green = rgb(0, 128, 0), Pale = rgb(192, 255, 255), Mint = rgb(192, 255, 192), Red = rgb(255, 0, 0),
                Shadow = rgb(0, 0, 192), White = rgb(255, 255, 255), Black = rgb(0, 0, 0);
// Platform colours, kept apart from the fixed rgb values above. Rows that use them check that the
// layout still stores the platform colour itself and not the classic value that may be shown in
// its place.
constexpr Color Face = model::ButtonFace, Text = model::ButtonText;

} // namespace

// clang-format off
TEST(LayoutTable, MainWindow) {
    const Font title{Comic, 27.75, true}, command{Comic, 9.75, true};
    // The order of these rows carries no meaning, as the next test but one lists the stacking
    // separately. Designated initialisers must follow the order in which Row declares its members,
    // so a new field goes into a row at the place it has there.
    const Row rows[] = {
        // The title panel and the title controls.
        {.name = "Picture1", .kind = Kind::PictureBox, .rect = {0, 0, 6255, 4950}, .back = Pale},
        {.name = "Label9", .kind = Kind::Label, .rect = {655, 420, 3000, 735}, .fore = Red, .caption = "GORVANTE", .font = title, .align = Align::Center, .container = "Picture1"},
        {.name = "Label10", .kind = Kind::Label, .rect = {720, 480, 3000, 615}, .fore = Shadow, .caption = "GORVANTE", .font = title, .align = Align::Center, .container = "Picture1"},
        {.name = "Label11", .kind = Kind::Label, .rect = {3080, 1500, 2500, 615}, .fore = Red, .caption = "KELDRO", .font = title, .align = Align::Center, .container = "Picture1"},
        {.name = "Label12", .kind = Kind::Label, .rect = {3130, 1560, 2500, 735}, .fore = Shadow, .caption = "KELDRO", .font = title, .align = Align::Center, .container = "Picture1"},
        {.name = "Frame1", .kind = Kind::Frame, .rect = {360, 3000, 5535, 615}, .fore = Black, .back = Pale, .caption = "MODE SELECT", .font = Default},
        {.name = "Label13", .kind = Kind::Label, .rect = {3840, 240, 1095, 255}, .fore = Text, .caption = "？？？？？？", .font = Default, .container = "Frame1"},
        {.name = "Option1", .kind = Kind::Option, .rect = {840, 3240, 1215, 255}, .fore = Text, .back = Pale, .caption = "BEGINNER", .font = Default},
        {.name = "Option2", .kind = Kind::Option, .rect = {2520, 3240, 1215, 255}, .fore = Text, .back = Pale, .caption = "NORMAL", .font = Default},
        {.name = "Option3", .kind = Kind::Option, .rect = {4440, 3240, 1215, 255}, .fore = Text, .back = Pale, .visible = false, .caption = "MASTER", .font = Default},
        {.name = "Command3", .kind = Kind::Button, .rect = {840, 4080, 1335, 495}, .caption = "START", .font = command},
        {.name = "Command1", .kind = Kind::Button, .rect = {2520, 4080, 1335, 495}, .caption = "END", .font = command},
        {.name = "Command2", .kind = Kind::Button, .rect = {4200, 4080, 1335, 495}, .caption = "High Score", .font = command},
        // The head-up display.
        {.name = "STAGE", .kind = Kind::Label, .rect = {420, 120, 975, 285}, .fore = White, .back = Green, .opaque = true, .caption = "", .font = Font{Comic, 9.75}, .align = Align::Center},
        {.name = "Label5", .kind = Kind::Label, .rect = {2880, 270, 510, 240}, .fore = rgb(255, 0, 255), .caption = "TIME", .font = Font{Comic, 9, true}, .autoSize = true},
        {.name = "Nokori", .kind = Kind::Label, .rect = {2940, 390, 405, 450}, .fore = Black, .caption = "99", .font = Font{Comic, 15.75, true}, .align = Align::Center, .autoSize = true},
        {.name = "Shape1", .kind = Kind::Shape, .rect = {2880, 360, 495, 495}, .back = rgb(128, 128, 255), .shape = ShapeKind::Circle},
        {.name = "Shape6", .kind = Kind::Shape, .rect = {2760, 300, 750, 615}, .back = Mint, .shape = ShapeKind::Circle},
        {.name = "Label3", .kind = Kind::Label, .rect = {4200, 120, 645, 270}, .fore = rgb(0, 255, 255), .caption = "SCORE", .font = Font{Comic, 9.75}, .autoSize = true},
        {.name = "Sco", .kind = Kind::Label, .rect = {4830, 120, 975, 285}, .fore = White, .caption = "", .font = Font{"ＭＳ Ｐゴシック", 12}, .align = Align::Right},
        // The gauges and their labels.
        {.name = "St", .kind = Kind::PictureBox, .rect = {135, 495, 2700, 225}, .back = White},
        {.name = "Hp", .kind = Kind::PictureBox, .rect = {3405, 495, 2700, 225}, .back = rgb(255, 255, 0)},
        {.name = "Spg", .kind = Kind::PictureBox, .rect = {135, 4260, 1860, 225}, .back = Face},
        {.name = "Label1", .kind = Kind::Label, .rect = {150, 750, 540, 180}, .fore = Red, .caption = "精神力", .font = Default, .autoSize = true},
        {.name = "Label2", .kind = Kind::Label, .rect = {5760, 750, 360, 180}, .fore = Red, .caption = "体力", .font = Default, .autoSize = true},
        {.name = "Shape3", .kind = Kind::Shape, .rect = {90, 450, 6075, 330}, .back = Mint, .shape = ShapeKind::RoundedRectangle},
        {.name = "Shape2", .kind = Kind::Shape, .rect = {90, 450, 780, 495}, .back = Mint, .shape = ShapeKind::RoundedRectangle},
        {.name = "Shape5", .kind = Kind::Shape, .rect = {5385, 450, 780, 495}, .back = Mint, .shape = ShapeKind::RoundedRectangle},
        {.name = "Label8", .kind = Kind::Label, .rect = {240, 4035, 495, 255}, .fore = Black, .caption = "気合", .font = Default},
        {.name = "Label4", .kind = Kind::Label, .rect = {720, 4020, 360, 180}, .fore = rgb(255, 255, 0), .caption = "MAX", .font = Default, .align = Align::Right},
        {.name = "Shape7", .kind = Kind::Shape, .rect = {90, 3975, 1095, 270}, .back = Red, .shape = ShapeKind::RoundedRectangle},
        {.name = "Shape4", .kind = Kind::Shape, .rect = {90, 4200, 1965, 360}, .back = Red, .shape = ShapeKind::RoundedRectangle},
        // The panels and the super-attack group.
        {.name = "Boad", .kind = Kind::PictureBox, .rect = {0, 960, 6255, 3015}, .back = Green},
        {.name = "Clip", .kind = Kind::PictureBox, .rect = {0, 960, 6255, 3015}, .back = Green, .visible = false},
        {.name = "Ht", .kind = Kind::Label, .rect = {120, 1200, 1095, 615}, .fore = Red, .caption = "", .font = Font{Comic, 20.25, true, true, true}, .align = Align::Center},
        {.name = "Shape8", .kind = Kind::Shape, .rect = {0, 1920, 1455, 1575}, .back = Red, .visible = false, .shape = ShapeKind::RoundedRectangle},
        {.name = "Label7", .kind = Kind::Label, .rect = {120, 2040, 1215, 615}, .fore = Shadow, .back = Red, .opaque = true, .visible = false, .caption = "　ボタンを連打しろ！", .font = Font{Pop, 12}, .wrap = true},
        {.name = "Atack", .kind = Kind::Button, .rect = {120, 2640, 1215, 705}, .visible = false, .caption = "ATACK!", .font = Font{Comic, 12}},
        {.name = "Label6", .kind = Kind::Label, .rect = {0, 4680, 6255, 285}, .fore = Shadow, .back = Face, .opaque = true, .caption = "＜↑or↓＞溜める　　＜←＞スーパーアタック　　＜→＞ヒーリング", .font = Font{PPop, 9.75}, .align = Align::Center},
    };
    // A newly built window with nothing run on it, so the visibility and captions in the rows are
    // those at the start: Option3, Clip and the super-attack group are hidden.
    model::Form1 f;
    EXPECT_EQ(f.caption, "GORVANTE KELDRO");
    EXPECT_EQ(f.clientWidth, 6210);
    EXPECT_EQ(f.clientHeight, 4950);
    EXPECT_EQ(f.back, Green);
    for (const Row& r : rows) checkRow(f, r);

    // The grid: cell i at (column left, row top); Hole(2) one pixel shorter.
    const int left[3] = {1560, 2640, 3720}, top[3] = {1080, 2040, 3000};
    // The column is i % 3 and the row i / 3. For i = 5 that gives column 2 and row 1, so the cell
    // starts at (3720, 2040). Rows are 960 apart but cells 975 high, so neighbours overlap by 15;
    // columns are 1080 apart and leave a gap of 105.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Rect cell{left[i % 3], top[i / 3], 975, 975};
        EXPECT_EQ(f.Spic[i]->rect, cell);
        EXPECT_EQ(f.E[i]->rect, cell);
        // This hole ends at 1080 + 960 = 2040, exactly where the next row starts, while the other
        // holes of the top row reach down to 2055. Hit-testing in the overlap depends on this
        // difference.
        EXPECT_EQ(f.Hole[i]->rect, (i == 2 ? Rect{3720, 1080, 975, 960} : cell));
        EXPECT_EQ(f.E[i]->picture, "monster");
        EXPECT_EQ(f.Hole[i]->picture, "hole");
        EXPECT_EQ(f.Spic[i]->picture, "struck");
        // The three arrays share one geometry, so a click or a glance can tell them apart by
        // visibility and stacking alone; the kind is checked through the common base type.
        for (const model::Widget* w : {f.Spic[i], f.E[i], f.Hole[i]}) EXPECT_EQ(w->kind, Kind::Image);
        EXPECT_TRUE(f.E[i]->visible);
        EXPECT_TRUE(f.Hole[i]->visible);
        // The struck picture starts hidden. It lies in front of the monster in the same cell, so a
        // visible one would cover it and take its clicks.
        EXPECT_FALSE(f.Spic[i]->visible);
    }

    // The gauges: a sunken border and a scale of their own.
    const struct {
        const char* name;
        double across, down;
    } gauges[] = {{"St", 150, 11}, {"Hp", 150, 11}, {"Spg", 100, 165}};
    // Bars are painted in these units and not in those of the layout rectangle: a full St bar runs
    // from 0 to 150, though the widget is 2700 wide. A changed scale would shift each painted bar
    // while leaving the rows above correct.
    for (const auto& g : gauges) {
        SCOPED_TRACE(g.name);
        EXPECT_TRUE(f[g.name].sunken);
        EXPECT_EQ(f[g.name].box().scaleWidth(), g.across);
        EXPECT_EQ(f[g.name].box().scaleHeight(), g.down);
    }
    // The other picture boxes have no sunken border. The name is streamed into the message because
    // this loop sets no trace.
    for (const char* flat : {"Picture1", "Boad", "Clip"}) EXPECT_FALSE(f[flat].sunken) << flat;
}

// Compares complete lists, so a widget that is added, removed or moved to another container fails
// here even if no row of the layout table mentions it. A new widget therefore needs a place in one
// of these lists.
TEST(LayoutTable, MainWindowStacking) {
    model::Form1 f;
    // The option buttons come before Frame1 because they are its siblings: behind it they would be
    // covered. Picture1 comes before Boad and Boad before Clip, so with all three visible the
    // title panel is the one seen over the grid.
    const std::vector<std::string> windowed{"Option3", "Option2", "Option1", "Frame1", "Command2", "Command1", "Command3", "Picture1", "Hp", "St", "Spg", "Boad", "Clip", "Atack"};
    std::vector<std::string> lightweight{"Label8", "Label7", "Shape8", "Label6"};
    // Array elements are named with their index in parentheses and stacked from 8 down to 0. The
    // higher index is in front, which is why a lower row of the grid covers the row above it where
    // they overlap.
    for (int i = 8; i >= 0; --i) lightweight.push_back("Spic(" + std::to_string(i) + ")");
    for (const char* n : {"Label4", "Shape7", "Label5", "Label2", "Ht", "STAGE", "Label3"}) lightweight.emplace_back(n);
    // All monsters follow all struck pictures and precede all holes, so within a cell the order
    // from the front is Spic, E, Hole.
    for (int i = 8; i >= 0; --i) lightweight.push_back("E(" + std::to_string(i) + ")");
    for (int i = 8; i >= 0; --i) lightweight.push_back("Hole(" + std::to_string(i) + ")");
    // Labels come before the shapes they are read against: Nokori before Shape1, and Shape1 before
    // the larger Shape6. Reversed, the discs would cover the number.
    for (const char* n : {"Sco", "Nokori", "Shape1", "Label1", "Shape2", "Shape3", "Shape5", "Shape4", "Shape6"}) lightweight.emplace_back(n);
    EXPECT_EQ(stacking(f, "", true), windowed);
    EXPECT_EQ(stacking(f, "", false), lightweight);
    // Each title is a pair of labels with the same text, slightly offset. The red one has to be in
    // front of its darker twin, as Label11 at (3080, 1500) is before Label12 at (3130, 1560).
    EXPECT_EQ(stacking(f, "Picture1", false), (std::vector<std::string>{"Label11", "Label12", "Label9", "Label10"}));
    EXPECT_EQ(stacking(f, "Frame1", false), std::vector<std::string>{"Label13"});
}

TEST(LayoutTable, HighScoreWindow) {
    const Color yellow = rgb(255, 255, 0), pink = rgb(255, 128, 128), green = rgb(0, 255, 0);
    const Font record{Comic, 15.75}, modeName{Comic, 18}, heading{Comic, 15.75, true};
    // Unlike in the main window's table, the order matters here: the names are reused below as the
    // expected stacking, front to back. Keep the button first and put a new label or shape where
    // it belongs in depth.
    const Row rows[] = {
        {.name = "Command1", .kind = Kind::Button, .rect = {4320, 3840, 1335, 495}, .caption = "O.K.", .font = Font{Comic, 18}},
        {.name = "Label11", .kind = Kind::Label, .rect = {600, 3600, 375, 375}, .fore = yellow, .visible = false, .caption = "★", .font = Font{Pop, 20.25}},
        {.name = "Label10", .kind = Kind::Label, .rect = {2040, 2520, 375, 375}, .fore = yellow, .visible = false, .caption = "★", .font = Font{PPop, 20.25}},
        {.name = "Label9", .kind = Kind::Label, .rect = {3360, 1440, 435, 375}, .fore = yellow, .visible = false, .caption = "★", .font = Font{Pop, 21.75}, .align = Align::Center, .autoSize = true},
        {.name = "Label8", .kind = Kind::Label, .rect = {0, 240, 5895, 450}, .fore = rgb(0, 0, 255), .caption = "Gorvante Keldro High Score", .font = heading, .align = Align::Center},
        {.name = "Label7", .kind = Kind::Label, .rect = {45, 260, 5895, 450}, .fore = Red, .caption = "Gorvante Keldro High Score", .font = heading, .align = Align::Center},
        {.name = "Label6", .kind = Kind::Label, .rect = {960, 3600, 1215, 495}, .fore = Text, .caption = "Label6", .font = record, .align = Align::Center},
        {.name = "Label5", .kind = Kind::Label, .rect = {240, 3120, 2700, 495}, .fore = Text, .caption = "MASTER MODE", .font = modeName, .autoSize = true},
        {.name = "Label4", .kind = Kind::Label, .rect = {2400, 2520, 1215, 495}, .fore = Text, .caption = "Label4", .font = record, .align = Align::Center},
        {.name = "Label3", .kind = Kind::Label, .rect = {1680, 2040, 2745, 495}, .fore = Text, .caption = "NORMAL MODE", .font = modeName, .autoSize = true},
        {.name = "Label2", .kind = Kind::Label, .rect = {3720, 1440, 1215, 495}, .fore = Text, .caption = "Label2", .font = record, .align = Align::Center},
        {.name = "Label1", .kind = Kind::Label, .rect = {2640, 960, 3090, 495}, .fore = Text, .caption = "BEGINNER MODE", .font = modeName, .autoSize = true},
        {.name = "Shape1", .kind = Kind::Shape, .rect = {2610, 1200, 3200, 135}, .back = pink, .shape = ShapeKind::Rectangle},
        {.name = "Shape2", .kind = Kind::Shape, .rect = {1560, 2280, 3000, 135}, .back = pink, .shape = ShapeKind::Rectangle},
        {.name = "Shape3", .kind = Kind::Shape, .rect = {120, 3360, 3000, 135}, .back = pink, .shape = ShapeKind::Rectangle},
        {.name = "Shape4", .kind = Kind::Shape, .rect = {3480, 1680, 1695, 135}, .back = green, .shape = ShapeKind::Rectangle},
        {.name = "Shape6", .kind = Kind::Shape, .rect = {2160, 2760, 1695, 135}, .back = green, .shape = ShapeKind::Rectangle},
        {.name = "Shape5", .kind = Kind::Shape, .rect = {720, 3840, 1695, 135}, .back = green, .shape = ShapeKind::Rectangle},
    };
    const auto f2 = model::makeForm2();
    EXPECT_EQ(f2->caption, "");
    EXPECT_EQ(f2->clientWidth, 5895);
    EXPECT_EQ(f2->clientHeight, 4620);
    EXPECT_EQ(f2->back, rgb(0, 192, 192));
    for (const Row& r : rows) checkRow(*f2, r);
    std::vector<std::string> order;
    // Takes the expected order from the table itself, so that names are not listed twice.
    for (const Row& r : rows) order.emplace_back(r.name);
    // Removes the first row by position, not by name or kind. With another row in front of
    // Command1, the wrong name would be dropped and the comparison below would fail.
    order.erase(order.begin()); // the button, windowed, lies above them all
    EXPECT_EQ(stacking(*f2, "", false), order);
}

TEST(LayoutTable, AboutWindow) {
    // The row for lblDescription gives no caption, so its text goes unchecked, and picIcon gives
    // no colours for the same effect.
    const Row rows[] = {
        {.name = "picIcon", .kind = Kind::PictureBox, .rect = {240, 1080, 480, 480}},
        {.name = "cmdOK", .kind = Kind::Button, .rect = {1800, 2400, 1380, 345}, .caption = "OK", .font = Default},
        {.name = "lblVersion", .kind = Kind::Label, .rect = {3240, 720, 1245, 345}, .fore = Text, .back = Face, .opaque = true, .caption = "Ver 1.01", .font = Font{Comic, 12}, .align = Align::Right},
        {.name = "lblDescription", .kind = Kind::Label, .rect = {1080, 1200, 2685, 1050}, .fore = Black, .back = Face, .opaque = true, .font = Font{PPop, 14.25}, .wrap = true},
        {.name = "lblTitle", .kind = Kind::Label, .rect = {840, 240, 3165, 840}, .fore = Red, .back = Face, .opaque = true, .caption = "GORVANTE KELDRO", .font = Font{Comic, 15.75, true}, .align = Align::Center, .wrap = true},
    };
    const auto f3 = model::makeForm3();
    EXPECT_EQ(f3->caption, "バージョン情報");
    EXPECT_EQ(f3->clientWidth, 4695);
    EXPECT_EQ(f3->clientHeight, 2925);
    EXPECT_EQ(f3->back, Face);
    for (const Row& r : rows) checkRow(*f3, r);
    // Row has no field for a picture, so it is checked by itself.
    EXPECT_EQ((*f3)["picIcon"].picture, "title");
    // Two windowed widgets here, so both lists are written out in full instead of being taken from
    // the rows.
    EXPECT_EQ(stacking(*f3, "", true), (std::vector<std::string>{"picIcon", "cmdOK"}));
    EXPECT_EQ(stacking(*f3, "", false), (std::vector<std::string>{"lblVersion", "lblDescription", "lblTitle"}));
}
// clang-format on
