#pragma once
#include "model/window.h"
#include "paint/canvas.h"
#include "win32/look.h"
#include <string>

namespace win32ui {

// The painter's canvas over a GDI device context at a window's DPI.
class Canvas : public paint::Canvas {
public:
    Canvas(HDC dc, const Scale& s) : dc_(dc), s_(s) {}

    void fillRect(const paint::Box& b, model::Color c) override;
    void fillRoundedRect(const paint::Box& b, double radius, model::Color c) override;
    void fillEllipse(const paint::Box& b, model::Color c) override;
    void picture(const std::string& name, const paint::Box& b) override;
    void pictureNatural(const std::string& name, double x, double y) override;
    void text(std::string_view text, const model::Font& f, model::Color c, double x, double baseline) override;
    double textWidth(std::string_view text, const model::Font& f) override;
    void focusFrame(const paint::Box& b) override;
    void save() override { ::SaveDC(dc_); }
    void restore() override { ::RestoreDC(dc_, -1); }
    void translate(double dx, double dy) override;
    void clip(const paint::Box& b) override;
    double pixelRatio() const override { return s_.factor(); }

    // A box in device pixels: each edge at the nearest one.
    RECT device(const paint::Box& b) const;

private:
    int at(double v) const { return int(std::lround(v * s_.factor())); }
    HDC dc_;
    Scale s_;
};

// Where a painted widget's paint reaches, in device pixels of its container.
RECT paintedRect(HDC dc, const model::Widget& w, const Scale& s);
// The painted widgets of one container ("" for the window itself), bottom first,
// with the container's inner corner at the DC's origin.
void paintLightweight(HDC dc, const model::Window& win, const std::string& container, const Scale& s);
// The whole client area: the painted widgets, then the picture boxes and frames over
// them, bottom first; `focused`, a picture box that shows the focus frame.
void paintClientArea(HDC dc, const model::Window& win, const Scale& s, const model::Widget* focused);
// A picture box and a frame with their corner at the DC's origin.
void paintPictureBox(HDC dc, const model::Widget& w, const Scale& s, bool focused = false);
void paintFrame(HDC dc, const model::Widget& w, const Scale& s);

} // namespace win32ui
