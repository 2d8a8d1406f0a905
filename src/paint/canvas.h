#pragma once
#include "model/widget.h"
#include <string>
#include <string_view>

namespace paint {

// A place on the canvas in pixels at the standard 96 dots per inch: a twip is
// 1/15 of one. The canvas maps them to its device's pixels.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool intersects(const Box& o) const { return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom(); }
    Box united(const Box& o) const;
    friend bool operator==(const Box&, const Box&) = default;
};

inline double px(double twips) { return twips / 15.0; }
inline Box pxBox(const model::Rect& r) { return {px(r.left), px(r.top), px(r.width), px(r.height)}; }

// What a toolkit gives the painter to draw with. Colours come as the model
// holds them: a platform colour is the toolkit's to resolve.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void fillRect(const Box& b, model::Color c) = 0;
    virtual void fillRoundedRect(const Box& b, double radius, model::Color c) = 0;
    virtual void fillEllipse(const Box& b, model::Color c) = 0;
    // A picture of the program's by its resource name, stretched into the box.
    virtual void picture(const std::string& name, const Box& b) = 0;
    // The same at its size at 96 DPI, its top-left corner at (x, y).
    virtual void pictureNatural(const std::string& name, double x, double y) = 0;
    // One line of text, its baseline starting at (x, baseline); no wrapping.
    virtual void text(std::string_view text, const model::Font& f, model::Color c, double x, double baseline) = 0;
    // A line's advance width at 96 DPI, whatever the device's density, so text
    // breaks into the same lines on every display.
    virtual double textWidth(std::string_view text, const model::Font& f) = 0;
    // The platform's mark of the keyboard focus round a box.
    virtual void focusFrame(const Box& b) = 0;
    // Save and restore the origin and the clip; translate moves the origin,
    // clip narrows the clip to a box.
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(double dx, double dy) = 0;
    virtual void clip(const Box& b) = 0;
    // Device pixels to a pixel at 96 DPI.
    virtual double pixelRatio() const = 0;
    // Anything besides the font that the widths measured depend on (a default
    // face of the platform's), so laid-out lines are kept only while it holds.
    virtual std::string measuredWith() const { return {}; }
};

} // namespace paint
