#pragma once
#include "model/widget.h"
#include <string>
#include <variant>
#include <vector>

namespace model {

// Text printed with its top-left at (x, y) twips from the box's inner corner.
struct TextPrint {
    std::string text;
    double x = 0, y = 0;
    Font font;
    Color color;
    friend bool operator==(const TextPrint&, const TextPrint&) = default;
};
// A filled box between two corners, edges included, in the box's own scale.
struct FilledBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color;
    friend bool operator==(const FilledBox&, const FilledBox&) = default;
};
using DrawOp = std::variant<TextPrint, FilledBox>;

// What a picture box holds: its background, then what was drawn on it, in order.
// The toolkit replays this list, so every box keeps its drawing when uncovered.
class PictureBox {
public:
    PictureBox(Widget& owner, Color background, double scaleWidth, double scaleHeight);

    Color background() const { return background_; }
    const std::vector<DrawOp>& drawing() const { return drawing_; }
    double scaleWidth() const { return scaleWidth_; }
    double scaleHeight() const { return scaleHeight_; }

    void Cls();                 // erase to the background
    void setBackColor(Color c); // erases too
    void setFont(Font f) { font_ = std::move(f); }
    void setForeColor(Color c) { fore_ = c; }
    void setCurrent(double x, double y) {
        currentX_ = x;
        currentY_ = y;
    }
    void Print(const std::string& text);
    void fillBox(double x1, double y1, double x2, double y2, Color c);

private:
    void changed();
    Widget& owner_;
    Color background_;
    double scaleWidth_, scaleHeight_;
    std::vector<DrawOp> drawing_;
    Font font_;
    Color fore_;
    double currentX_ = 0, currentY_ = 0;
};

} // namespace model
