#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace model {

// A platform colour is resolved by the toolkit; everything else is a fixed RGB triple.
enum class SysColor : std::uint8_t { None, ButtonFace, ButtonText };

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    SysColor sys = SysColor::None;
    friend bool operator==(const Color&, const Color&) = default;
};
constexpr Color rgb(int r, int g, int b) { return {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), SysColor::None}; }
constexpr Color ButtonFace{0, 0, 0, SysColor::ButtonFace};
constexpr Color ButtonText{0, 0, 0, SysColor::ButtonText};

// The classic Windows values of the platform colours, which the layouts were
// made against; a fixed colour stays as it is.
constexpr Color classic(Color c) {
    switch (c.sys) {
    case SysColor::ButtonFace: return rgb(212, 208, 200);
    case SysColor::ButtonText: return rgb(0, 0, 0);
    case SysColor::None: break;
    }
    return c;
}

enum class Kind : std::uint8_t { Label, Image, Shape, PictureBox, Button, Option, Frame };
enum class Align : std::uint8_t { Left, Center, Right };
enum class ShapeKind : std::uint8_t { Rectangle, RoundedRectangle, Circle };

// An empty face is the platform's default user-interface font.
struct Font {
    std::string face;
    double points = 9;
    bool bold = false, italic = false, underline = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// Twips: 1/1440 inch, 15 to a pixel on a standard display.
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// One row of a window's layout table.
struct WidgetSpec {
    std::string name;
    Kind kind = Kind::Label;
    Rect rect;
    std::string container; // empty: the window itself
    std::string caption;
    Color fore = rgb(0, 0, 0);
    Color back = rgb(255, 255, 255);
    bool opaque = false;
    Align align = Align::Left;
    bool autoSize = false;
    bool wrap = false;
    Font font;
    ShapeKind shape = ShapeKind::Rectangle;
    std::string picture;                    // resource name of an image, or of a picture box's picture
    bool sunken = false;                    // picture boxes: two-pixel sunken border
    double scaleWidth = 0, scaleHeight = 0; // picture boxes: inner scale; 0 = twips
    bool visible = true;
    bool clickable = false; // has a Click handler
    bool iconPointer = false;
    bool isDefault = false, isCancel = false; // buttons pressed by Enter / Esc
};

class Window;
class PictureBox;

enum class Change : std::uint8_t { Visibility, Caption, Color, Drawing, Selection };

class Widget : public WidgetSpec {
public:
    Widget(WidgetSpec spec, Window& window);
    ~Widget();

    bool windowed() const {
        return kind == Kind::PictureBox || kind == Kind::Button || kind == Kind::Option || kind == Kind::Frame;
    }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setVisible(bool v);
    void setCaption(std::string text);
    void setForeColor(Color c);

    PictureBox& box() { return *box_; }
    const PictureBox& box() const { return *box_; }
    bool hasBox() const { return box_ != nullptr; }
    Window& window() const { return window_; }

    // Option buttons: the selection the player set.
    bool selected = false;
    void select();

private:
    Window& window_;
    std::unique_ptr<PictureBox> box_;
};

// Everything of a label its text is laid out from: a front-end may keep a
// label's layout for as long as this stays the same.
struct LabelSource {
    std::string caption;
    Font font;
    Rect rect;
    Align align;
    bool autoSize, wrap;
    friend bool operator==(const LabelSource&, const LabelSource&) = default;
};
inline LabelSource labelSource(const WidgetSpec& w) { return {w.caption, w.font, w.rect, w.align, w.autoSize, w.wrap}; }

} // namespace model
