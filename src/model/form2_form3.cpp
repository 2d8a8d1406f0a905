/*
 * Builds two secondary windows as data: each layout function returns rows that the Window
 * constructor turns into widgets, and each make function adds the window's own settings and hands
 * it over hidden. Row order is stacking order, first on top, so moving a row can change what
 * covers what. Names in tabOrder must match rows of the table, or the focus code throws
 * std::out_of_range.
 */
#include "model/form2_form3.h"

namespace model {
namespace {

const std::string Comic = "Comic Sans MS";

// The layout tables read best one widget a line.
// clang-format off
std::vector<WidgetSpec> form2Layout() {
    const Color pink = rgb(255, 128, 128), green = rgb(0, 255, 0), yellow = rgb(255, 255, 0);
    // The exact caption matters: the accessibility code reads "★" as "new record" and would read
    // any other text as it stands.
    auto star = [&](const char* name, Rect r, const char* face, double pt, bool centred) {
        return WidgetSpec{.name = name, .rect = r, .caption = "★", .fore = yellow,
                          .align = centred ? Align::Center : Align::Left, .autoSize = centred,
                          .font = {face, pt}, .visible = false};
    };
    auto record = [&](const char* name, Rect r) {
        return WidgetSpec{.name = name, .rect = r, .caption = name, .fore = ButtonText, .align = Align::Center,
                          .font = {Comic, 15.75}};
    };
    auto modeName = [&](const char* name, Rect r, const char* text) {
        return WidgetSpec{.name = name, .rect = r, .caption = text, .fore = ButtonText, .autoSize = true,
                          .font = {Comic, 18}};
    };
    // The bars end the table so that they lie under the labels they cross: Shape1 spans 1200 to
    // 1335 twips down, within Label1's 960 to 1455.
    auto bar = [&](const char* name, Rect r, Color c) {
        return WidgetSpec{.name = name, .kind = Kind::Shape, .rect = r, .back = c, .opaque = true};
    };
    // Shared by two labels that form a shadowed heading: blue Label8 lies on top, red Label7 sits
    // 45 twips right and 20 down. A screen reader skips the second only while the texts match and
    // the offsets stay under 120 twips.
    const char* heading = "Gorvante Keldro High Score";
    return {
        {.name = "Command1", .kind = Kind::Button, .rect = {4320, 3840, 1335, 495}, .caption = "O.K.",
         .font = {Comic, 18}, .clickable = true},
        star("Label11", {600, 3600, 375, 375}, "ＤＦPOP体", 20.25, false),
        star("Label10", {2040, 2520, 375, 375}, "ＤＦＰPOP体", 20.25, false),
        star("Label9", {3360, 1440, 435, 375}, "ＤＦPOP体", 21.75, true),
        {.name = "Label8", .rect = {0, 240, 5895, 450}, .caption = heading, .fore = rgb(0, 0, 255),
         .align = Align::Center, .font = {Comic, 15.75, true}},
        {.name = "Label7", .rect = {45, 260, 5895, 450}, .caption = heading, .fore = rgb(255, 0, 0),
         .align = Align::Center, .font = {Comic, 15.75, true}},
        record("Label6", {960, 3600, 1215, 495}),
        modeName("Label5", {240, 3120, 2700, 495}, "MASTER MODE"),
        record("Label4", {2400, 2520, 1215, 495}),
        modeName("Label3", {1680, 2040, 2745, 495}, "NORMAL MODE"),
        record("Label2", {3720, 1440, 1215, 495}),
        modeName("Label1", {2640, 960, 3090, 495}, "BEGINNER MODE"),
        bar("Shape1", {2610, 1200, 3200, 135}, pink),
        bar("Shape2", {1560, 2280, 3000, 135}, pink),
        bar("Shape3", {120, 3360, 3000, 135}, pink),
        bar("Shape4", {3480, 1680, 1695, 135}, green),
        bar("Shape6", {2160, 2760, 1695, 135}, green),
        bar("Shape5", {720, 3840, 1695, 135}, green),
    };
}

// lblVersion overlaps the opaque lblTitle between 3240 and 4005 twips across, so it must stay
// earlier in the table or the title's background would hide part of it.
std::vector<WidgetSpec> form3Layout() {
    return {
        {.name = "picIcon", .kind = Kind::PictureBox, .rect = {240, 1080, 480, 480}, .back = ButtonFace,
         .opaque = true, .picture = "title"},
        {.name = "cmdOK", .kind = Kind::Button, .rect = {1800, 2400, 1380, 345}, .caption = "OK",
         .clickable = true, .isDefault = true, .isCancel = true},
        {.name = "lblVersion", .rect = {3240, 720, 1245, 345}, .caption = "Ver 1.01", .fore = ButtonText,
         .back = ButtonFace, .opaque = true, .align = Align::Right, .font = {Comic, 12}},
        {.name = "lblDescription", .rect = {1080, 1200, 2685, 1050},
         .caption = "制作：ケルドロ工房\n2026年12月20日", .fore = rgb(0, 0, 0), .back = ButtonFace,
         .opaque = true, .wrap = true, .font = {"ＤＦＰPOP体", 14.25}},
        {.name = "lblTitle", .rect = {840, 240, 3165, 840}, .caption = "GORVANTE KELDRO", .fore = rgb(255, 0, 0),
         .back = ButtonFace, .opaque = true, .align = Align::Center, .wrap = true, .font = {Comic, 15.75, true}},
    };
}

// clang-format on
} // namespace

// ButtonText labels on this fixed background make the window mix colour kinds, so it draws
// platform colours at their classic values, here black.
std::unique_ptr<Window> makeForm2() {
    auto w = std::make_unique<Window>(WindowSpec{"Form2",
                                                 "",
                                                 5895,
                                                 4620,
                                                 rgb(0, 192, 192),
                                                 "face",
                                                 // It stands alone: the main window hides behind it.
                                                 {.tabOrder = {"Command1"}, .closeButton = "Command1"}},
                                      form2Layout());
    // A Window starts out visible. No listener is attached yet, so hiding it here notifies nobody.
    w->setVisible(false);
    return w;
}

// The close command presses cmdOK, as Enter and Esc do, instead of ending the game. Focus starts
// there too, since it leads the tab order.
std::unique_ptr<Window> makeForm3() {
    auto w = std::make_unique<Window>(
        WindowSpec{"Form3",
                   "バージョン情報",
                   4695,
                   2925,
                   ButtonFace,
                   "face",
                   {.tabOrder = {"cmdOK", "picIcon"}, .closeButton = "cmdOK", .owner = "Form1"}},
        form3Layout());
    w->setVisible(false);
    return w;
}

} // namespace model
