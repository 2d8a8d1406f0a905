// The painter over a canvas that records each call, with text of fixed-width
// glyphs: what it draws, in what order, and where it breaks lines.
#include "model/window.h"
#include "paint/label_layout.h"
#include "paint/painter.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Turns each call into a line of text, so a test can compare order and geometry as plain strings.
// Colours, fonts and corner radii are not recorded, so these tests say nothing about them.
class Recording : public paint::Canvas {
public:
    std::vector<std::string> calls;
    // Set by a test and handed to the painter as the pixel ratio; text widths here ignore it.
    double ratio = 1;

    void fillRect(const paint::Box& b, model::Color) override { note("rect", b); }
    void fillRoundedRect(const paint::Box& b, double, model::Color) override { note("rounded", b); }
    void fillEllipse(const paint::Box& b, model::Color) override { note("ellipse", b); }
    void picture(const std::string& name, const paint::Box& b) override { note("picture " + name, b); }
    // Only a position is known, so the size is recorded as 0x0, as it is for text and translate.
    void pictureNatural(const std::string& name, double x, double y) override { note("picture " + name, {x, y}); }
    void text(std::string_view text, const model::Font&, model::Color, double x, double baseline) override {
        note("text " + std::string(text), {x, baseline});
    }
    // Ten pixels a code point at every density.
    double textWidth(std::string_view text, const model::Font&) override {
        double n = 0;
        // Counts each byte that is not a UTF-8 continuation byte (binary 10xxxxxx). A three-byte
        // character such as ボ thus counts once and measures 10 pixels.
        for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return 10 * n;
    }
    void focusFrame(const paint::Box& b) override { note("focus", b); }
    void save() override { calls.emplace_back("save"); }
    void restore() override { calls.emplace_back("restore"); }
    void translate(double dx, double dy) override { note("translate", {dx, dy}); }
    void clip(const paint::Box& b) override { note("clip", b); }
    double pixelRatio() const override { return ratio; }

private:
    void note(const std::string& what, const paint::Box& b) {
        // The casts cut off fractions, so a shift of less than a pixel can go unnoticed in the
        // comparisons.
        calls.push_back(what + " " + std::to_string(int(b.x)) + "," + std::to_string(int(b.y)) + " " +
                        std::to_string(int(b.w)) + "x" + std::to_string(int(b.h)));
    }
};

// Layout sizes are in twips, 15 to a pixel, so this window is 400 by 200 pixels.
model::Window window(std::vector<model::WidgetSpec> widgets) {
    return model::Window({"one", "", 6000, 3000, model::rgb(255, 255, 255)}, std::move(widgets));
}

// Widgets are listed from front to back, so painting runs through the list in reverse and skips
// the hidden one. The label's clip sits between save and restore, which keeps it from cutting off
// whatever is painted next.
TEST(Paint, WidgetsPaintBottomFirstAndEachLabelWithinItsBox) {
    const model::Window w = window({
        {.name = "top", .rect = {150, 150, 1500, 300}, .caption = "ab"},
        {.name = "shape", .kind = model::Kind::Shape, .rect = {0, 0, 495, 495}, .shape = model::ShapeKind::Circle},
        {.name = "hidden", .kind = model::Kind::Shape, .rect = {0, 0, 300, 300}, .visible = false},
        {.name = "bottom",
         .kind = model::Kind::Shape,
         .rect = {30, 30, 600, 300},
         .shape = model::ShapeKind::RoundedRectangle},
    });
    Recording c;
    paint::paintContainer(c, w, "");
    const std::vector<std::string> want{
        "rounded 2,2 40x20", "ellipse 0,0 33x33", "save", "clip 10,10 100x20", "text ab 10,20 0x0", "restore",
    };
    EXPECT_EQ(c.calls, want);
}

// At 10 pixels a glyph, a width of 100 holds ten. Without a space, the twelve letters are simply
// cut after the tenth. In 連打しろ！ at width 40 four glyphs would fit, but ！ would then open the
// second line, so ろ moves down with it.
TEST(Paint, LinesBreakAfterASpaceOrBetweenJapaneseButNeverBeforeAClosingMark) {
    Recording c;
    const model::Font f;
    const struct {
        std::string text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {"STAGE 5 STAGE 5", 100, {"STAGE 5", "STAGE 5"}},
        {"ABCDEFGHIJKL", 100, {"ABCDEFGHIJ", "KL"}},
        {"　ボタンを連打しろ！", 50, {"　ボタンを", "連打しろ！"}},
        {"連打しろ！", 40, {"連打し", "ろ！"}},
        {"short", 100, {"short"}},
    };
    for (const auto& k : cases) EXPECT_EQ(paint::brokenLines(c, k.text, f, k.width), k.lines) << k.text;
}

// The label is 750 twips or 50 pixels wide, room for five of its ten glyphs. The same two lines
// must come out at each ratio.
TEST(Paint, ALabelBreaksAtTheSameWidthsAtEveryDensity) {
    const model::Window w = window({{.name = "l",
                                     .rect = {0, 0, 750, 600},
                                     .caption = "　ボタンを連打しろ！",
                                     .align = model::Align::Center,
                                     .wrap = true}});
    std::vector<std::vector<std::string>> seen;
    for (const double ratio : {1.0, 1.5, 2.0}) {
        Recording c;
        c.ratio = ratio;
        std::vector<std::string> lines;
        for (const auto& l : paint::laidOut(c, w["l"]).lines) lines.push_back(l.text);
        seen.push_back(lines);
    }
    // The first result is held against literal lines, so the comparisons below cannot pass on
    // three equally wrong results.
    EXPECT_EQ(seen[0], (std::vector<std::string>{"　ボタンを", "連打しろ！"}));
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
}

// The box is 1500 twips or 100 pixels wide, and its sunken edge takes 2 on each side, leaving 96.
// The child's clip at 10,10 counts from that inner corner, because the translate comes before it.
TEST(Paint, APictureBoxClipsItsDrawingAndPaintsItsChildrenAtItsInnerCorner) {
    model::Window w = window({
        {.name = "inner", .rect = {150, 150, 300, 300}, .container = "box", .caption = "x"},
        {.name = "box", .kind = model::Kind::PictureBox, .rect = {0, 0, 1500, 1500}, .sunken = true},
    });
    Recording c;
    paint::paintPictureBox(c, w["box"], true);
    const auto at = [&](const std::string& call) { return std::find(c.calls.begin(), c.calls.end(), call); };
    EXPECT_NE(at("clip 2,2 96x96"), c.calls.end());
    EXPECT_NE(at("translate 2,2 0x0"), c.calls.end());
    EXPECT_LT(at("translate 2,2 0x0"), at("clip 10,10 20x20"));
    // The focus frame comes last, so neither the drawing nor a child can cover it.
    EXPECT_EQ(c.calls.back(), "focus 2,2 96x96");
}

} // namespace
