/*
 * Builds the main window from a table of widget specs and binds the form's members to the widgets
 * made from it. The table's order is the stacking order, front to back, within the windowed and
 * the lightweight children, so moving a line can hide a widget behind another. The constructor
 * passes the table and the keyboard rules to Window, then looks each widget up by name; a name
 * changed in one place must change in the other.
 */
#include "model/form1.h"
#include "model/keys.h"
#include <string>

namespace model {
namespace {

const std::string Comic = "Comic Sans MS";
const std::string MsPGothic = "ＭＳ Ｐゴシック";
const std::string Pop = "ＤＦPOP体";
const std::string PPop = "ＤＦＰPOP体";

constexpr Color Green = rgb(0, 128, 0);
constexpr Color Pale = rgb(192, 255, 255);
constexpr Color Mint = rgb(192, 255, 192);
constexpr Color Red = rgb(255, 0, 0);
constexpr Color Shadow = rgb(0, 0, 192);

// Cell i is row * 3 + column.
constexpr std::array<int, 3> CellLeft{1560, 2640, 3720};
// Cell 5 is row 1, column 2, so it lies at left 3720, top 2040.
constexpr std::array<int, 3> CellTop{1080, 2040, 3000};

// The grid's three pictures of cell i; Hole(2) is one pixel shorter than the rest.
WidgetSpec cell(const char* array, int i, const char* picture, bool visible, bool clickable) {
    int height = (std::string(array) == "Hole" && i == 2) ? 960 : 975;
    // The name takes the form "E(4)". The constructor builds the same text to find the cell, and
    // the screen-reader text recognises monsters by the prefix "E(".
    return {.name = std::string(array) + "(" + std::to_string(i) + ")",
            .kind = Kind::Image,
            .rect = {CellLeft[i % 3], CellTop[i / 3], 975, height},
            .picture = picture,
            .visible = visible,
            .clickable = clickable};
}

// Counts down so that cell 8 is frontmost. The rows are 960 apart but a picture is 975 high, so
// neighbouring rows share a strip of 15 twips, where the lower row's picture wins.
void cells(std::vector<WidgetSpec>& out, const char* array, const char* picture, bool visible, bool clickable) {
    for (int i = 8; i >= 0; --i) out.push_back(cell(array, i, picture, visible, clickable));
}

// The layout table reads best one widget a line.
// clang-format off
std::vector<WidgetSpec> layout() {
    std::vector<WidgetSpec> w;
    auto add = [&](WidgetSpec s) { w.push_back(std::move(s)); };
    const Font title{Comic, 27.75, true};
    const Font command{Comic, 9.75, true};
    // The common look of the three mode choices; opt() copies it and fills in what differs.
    const WidgetSpec option{.kind = Kind::Option, .fore = ButtonText, .back = Pale, .opaque = true};

    // Windowed children, top to bottom.
    auto opt = [&](const char* name, int left, const char* caption, bool visible) {
        WidgetSpec s = option;
        s.name = name; s.rect = {left, 3240, 1215, 255}; s.caption = caption; s.visible = visible;
        s.clickable = true;
        return s;
    };
    // Hidden at first, while Label13 holds its place with question marks.
    add(opt("Option3", 4440, "MASTER", false));
    add(opt("Option2", 2520, "NORMAL", true));
    add(opt("Option1", 840, "BEGINNER", true));
    // Listed after the options because it is opaque and spans their whole area: in front of them
    // it would cover them.
    add({.name = "Frame1", .kind = Kind::Frame, .rect = {360, 3000, 5535, 615}, .caption = "MODE SELECT",
         .fore = rgb(0, 0, 0), .back = Pale, .opaque = true});
    add({.name = "Command2", .kind = Kind::Button, .rect = {4200, 4080, 1335, 495}, .caption = "High Score",
         .font = command, .clickable = true});
    add({.name = "Command1", .kind = Kind::Button, .rect = {2520, 4080, 1335, 495}, .caption = "END",
         .font = command, .clickable = true});
    add({.name = "Command3", .kind = Kind::Button, .rect = {840, 4080, 1335, 495}, .caption = "START",
         .font = command, .clickable = true});
    // The title panel comes after the options, the frame and the three buttons, which therefore
    // show on top of it. It comes before the gauges and the boards, so while visible it covers
    // those.
    add({.name = "Picture1", .kind = Kind::PictureBox, .rect = {0, 0, 6255, 4950}, .back = Pale,
         .opaque = true, .iconPointer = true});
    // The scale width is the gauge's full value, and gaugeLevel() reports it as the maximum. The
    // yellow background counts as filled, so a gauge with nothing painted on it reads 150.
    add({.name = "Hp", .kind = Kind::PictureBox, .rect = {3405, 495, 2700, 225}, .back = rgb(255, 255, 0),
         .opaque = true, .sunken = true, .scaleWidth = 150, .scaleHeight = 11});
    // White counts as empty in gaugeLevel(), so this gauge reads 0 until something is painted. Its
    // width of 150 is also the limit that Hole_Click tests dmg against.
    add({.name = "St", .kind = Kind::PictureBox, .rect = {135, 495, 2700, 225}, .back = rgb(255, 255, 255),
         .opaque = true, .sunken = true, .scaleWidth = 150, .scaleHeight = 11});
    // The button-face background reads as empty too; this gauge runs to 100, not 150.
    add({.name = "Spg", .kind = Kind::PictureBox, .rect = {135, 4260, 1860, 225}, .back = ButtonFace,
         .opaque = true, .sunken = true, .scaleWidth = 100, .scaleHeight = 165});
    // Reaches from 960 to 3975 and so covers the whole grid while it is visible.
    add({.name = "Boad", .kind = Kind::PictureBox, .rect = {0, 960, 6255, 3015}, .back = Green, .opaque = true});
    // Has the same rectangle as Boad and starts hidden. Paint() prints each line on both, in a
    // larger size on Boad than here.
    add({.name = "Clip", .kind = Kind::PictureBox, .rect = {0, 960, 6255, 3015}, .back = Green, .opaque = true,
         .visible = false});
    add({.name = "Atack", .kind = Kind::Button, .rect = {120, 2640, 1215, 705}, .caption = "ATACK!",
         .font = {Comic, 12}, .visible = false, .clickable = true});

    // Lightweight children, top to bottom.
    add({.name = "Label8", .rect = {240, 4035, 495, 255}, .caption = "気合", .fore = rgb(0, 0, 0)});
    // Stands in front of Shape8, the red backing listed next. Both start hidden, as does the Atack
    // button that belongs with them.
    add({.name = "Label7", .rect = {120, 2040, 1215, 615}, .caption = "　ボタンを連打しろ！",
         .fore = Shadow, .back = Red, .opaque = true, .wrap = true, .font = {Pop, 12}, .visible = false});
    add({.name = "Shape8", .kind = Kind::Shape, .rect = {0, 1920, 1455, 1575}, .back = Red, .opaque = true,
         .shape = ShapeKind::RoundedRectangle, .visible = false});
    add({.name = "Label6", .rect = {0, 4680, 6255, 285},
         .caption = "＜↑or↓＞溜める　　＜←＞スーパーアタック　　＜→＞ヒーリング", .fore = Shadow,
         .back = ButtonFace, .opaque = true, .align = Align::Center, .font = {PPop, 9.75}});
    // The struck pictures come before the monsters, and the monsters before the holes, so each
    // cell stacks in that order. They take no clicks and start hidden; E_Click shows one as it
    // hides the monster.
    cells(w, "Spic", "struck", false, false);
    add({.name = "Label4", .rect = {720, 4020, 360, 180}, .caption = "MAX", .fore = rgb(255, 255, 0),
         .align = Align::Right});
    add({.name = "Shape7", .kind = Kind::Shape, .rect = {90, 3975, 1095, 270}, .back = Red, .opaque = true,
         .shape = ShapeKind::RoundedRectangle});
    add({.name = "Label5", .rect = {2880, 270, 510, 240}, .caption = "TIME", .fore = rgb(255, 0, 255),
         .autoSize = true, .font = {Comic, 9, true}});
    add({.name = "Label2", .rect = {5760, 750, 360, 180}, .caption = "体力", .fore = Red, .autoSize = true});
    add({.name = "Ht", .rect = {120, 1200, 1095, 615}, .fore = Red, .align = Align::Center,
         .font = {Comic, 20.25, true, true, true}});
    add({.name = "STAGE", .rect = {420, 120, 975, 285}, .fore = rgb(255, 255, 255), .back = Green,
         .opaque = true, .align = Align::Center, .font = {Comic, 9.75}});
    add({.name = "Label3", .rect = {4200, 120, 645, 270}, .caption = "SCORE", .fore = rgb(0, 255, 255),
         .autoSize = true, .font = {Comic, 9.75}});
    cells(w, "E", "monster", true, true);
    // Lies behind the monsters, so a hole comes into view where its monster is hidden.
    cells(w, "Hole", "hole", true, true);
    add({.name = "Sco", .rect = {4830, 120, 975, 285}, .fore = rgb(255, 255, 255), .align = Align::Right,
         .font = {MsPGothic, 12}});
    // The time left must stay ahead of Shape1, the opaque disc behind it.
    add({.name = "Nokori", .rect = {2940, 390, 405, 450}, .caption = "99", .fore = rgb(0, 0, 0),
         .align = Align::Center, .autoSize = true, .font = {Comic, 15.75, true}});
    add({.name = "Shape1", .kind = Kind::Shape, .rect = {2880, 360, 495, 495}, .back = rgb(128, 128, 255),
         .opaque = true, .shape = ShapeKind::Circle});
    add({.name = "Label1", .rect = {150, 750, 540, 180}, .caption = "精神力", .fore = Red, .autoSize = true});
    // Shape2, Shape3 and Shape5 share one colour and merge into a single panel: a long bar with a
    // deeper tab at each end. The right edges agree, since 90 + 6075 and 5385 + 780 are both 6165.
    add({.name = "Shape2", .kind = Kind::Shape, .rect = {90, 450, 780, 495}, .back = Mint, .opaque = true,
         .shape = ShapeKind::RoundedRectangle});
    add({.name = "Shape3", .kind = Kind::Shape, .rect = {90, 450, 6075, 330}, .back = Mint, .opaque = true,
         .shape = ShapeKind::RoundedRectangle});
    add({.name = "Shape5", .kind = Kind::Shape, .rect = {5385, 450, 780, 495}, .back = Mint, .opaque = true,
         .shape = ShapeKind::RoundedRectangle});
    add({.name = "Shape4", .kind = Kind::Shape, .rect = {90, 4200, 1965, 360}, .back = Red, .opaque = true,
         .shape = ShapeKind::RoundedRectangle});
    add({.name = "Shape6", .kind = Kind::Shape, .rect = {2760, 300, 750, 615}, .back = Mint, .opaque = true,
         .shape = ShapeKind::Circle});

    // Inside the title panel, top to bottom: the red words over their dark-blue shadows.
    auto word = [&](const char* name, Rect r, const char* text, Color c) {
        add({.name = name, .kind = Kind::Label, .rect = r, .container = "Picture1", .caption = text, .fore = c,
             .align = Align::Center, .font = title});
    };
    // The red word precedes its shadow, which lies 50 twips to the right and 60 down. A reader
    // gets neither label by itself, because readOut() skips labels inside a picture box and names
    // the panel instead.
    word("Label11", {3080, 1500, 2500, 615}, "KELDRO", Red);
    word("Label12", {3130, 1560, 2500, 735}, "KELDRO", Shadow);
    word("Label9", {655, 420, 3000, 735}, "GORVANTE", Red);
    word("Label10", {720, 480, 3000, 615}, "GORVANTE", Shadow);
    // Inside the frame, at the place of the third choice while MASTER is locked.
    add({.name = "Label13", .rect = {3840, 240, 1095, 255}, .container = "Frame1", .caption = "？？？？？？",
         .fore = ButtonText});
    return w;
}

// clang-format on

// The keyboard's stops, and no close command but END. When a game ends the focus
// comes back to START, so Enter begins the next one.
WindowRules form1Rules() {
    // Tab order is a list of its own and does not follow the stacking order of the table. The
    // entries are widget names from layout().
    return {.tabOrder = {"St", "Hp", "Option1", "Option2", "Option3", "Spg", "Command2", "Command3", "Command1",
                         "Picture1", "Boad", "Clip", "Atack"},
            .restingFocus = "Command3",
            .previousOption = {vk::Left, vk::Up},
            .nextOption = {vk::Right, vk::Down}};
}

} // namespace

// The reference members can be bound by name here because the Window base, which is given the
// layout, is constructed before them.
Form1::Form1() :
    Window({"Form1", "GORVANTE KELDRO", 6210, 4950, Green, "title", form1Rules()}, layout()),
    Picture1((*this)["Picture1"]), Frame1((*this)["Frame1"]), Label13((*this)["Label13"]), Option1((*this)["Option1"]),
    Option2((*this)["Option2"]), Option3((*this)["Option3"]), Command1((*this)["Command1"]),
    Command2((*this)["Command2"]), Command3((*this)["Command3"]), STAGE((*this)["STAGE"]), Nokori((*this)["Nokori"]),
    Sco((*this)["Sco"]), Ht((*this)["Ht"]), St((*this)["St"]), Hp((*this)["Hp"]), Spg((*this)["Spg"]),
    Label4((*this)["Label4"]), Boad((*this)["Boad"]), Clip((*this)["Clip"]), Shape8((*this)["Shape8"]),
    Label7((*this)["Label7"]), Atack((*this)["Atack"]) {
    // Index i means the same cell in all three arrays, which is what lets E_Click hide E[i] and
    // show the struck picture at the same place.
    for (int i = 0; i < 9; ++i) {
        const std::string n = "(" + std::to_string(i) + ")";
        E[i] = &(*this)["E" + n];
        Hole[i] = &(*this)["Hole" + n];
        Spic[i] = &(*this)["Spic" + n];
    }
    // The game opens with NORMAL chosen.
    Option2.selected = true;
}

} // namespace model
