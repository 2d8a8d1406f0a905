/*
 * Carries out the shared painter's drawing calls with GDI. Coordinates arrive in pixels at 96 DPI
 * and are scaled to device pixels only as each call is made, while text widths go back to the
 * painter unscaled. The free functions wrap the caller's DC in a Canvas for the length of one
 * call; the DC stays the caller's. Objects selected into a DC are put back before the method
 * returns.
 */
#include "win32/canvas.h"
#include "paint/painter.h"
#include "win32/images.h"
#include "win32/text.h"
#include <cmath>

namespace win32ui {
namespace {

// The stock DC brush takes any colour by a setting on the DC, so there is no brush to create or
// delete.
void fill(HDC dc, const RECT& r, COLORREF c) {
    ::SetDCBrushColor(dc, c);
    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

// A shape filled with the DC's brush and no pen: GDI then covers the box
// from its left and top edges up to, not including, its right and bottom ones.
template <class Draw>
void filled(HDC dc, COLORREF c, Draw draw) {
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(DC_BRUSH));
    ::SetDCBrushColor(dc, c);
    draw();
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
}

// Text is measured on a DC of its own at 96 DPI, so lines break alike at every DPI.
HDC measuringDc() {
    // Made once and kept while the program runs, so whoever selects a font into it must put the
    // old one back.
    static HDC dc = ::CreateCompatibleDC(nullptr);
    return dc;
}

} // namespace

// Edges are rounded, not sizes, so boxes that touch still touch when scaled: at 1.25 a box from 1
// to 2 covers 1 to 3, and its neighbour from 2 starts at 3.
RECT Canvas::device(const paint::Box& b) const { return {at(b.x), at(b.y), at(b.right()), at(b.bottom())}; }

void Canvas::fillRect(const paint::Box& b, model::Color c) { fill(dc_, device(b), toColorRef(c)); }

void Canvas::fillRoundedRect(const paint::Box& b, double radius, model::Color c) {
    const RECT r = device(b);
    // RoundRect wants the full width and height of the corner's ellipse, hence twice the radius: a
    // radius of 3 at 1.5x gives 9.
    const int d = at(2 * radius);
    filled(dc_, toColorRef(c), [&] { ::RoundRect(dc_, r.left, r.top, r.right, r.bottom, d, d); });
}

void Canvas::fillEllipse(const paint::Box& b, model::Color c) {
    const RECT r = device(b);
    filled(dc_, toColorRef(c), [&] { ::Ellipse(dc_, r.left, r.top, r.right, r.bottom); });
}

void Canvas::picture(const std::string& name, const paint::Box& b) {
    const RECT r = device(b);
    // Asked for at the exact device size, so a plain copy will do; with no bitmap nothing is
    // drawn.
    HBITMAP bmp = fittedPicture(name, r.right - r.left, r.bottom - r.top, s_.factor());
    if (!bmp) return;
    HDC from = ::CreateCompatibleDC(dc_);
    // A bitmap can be in only one DC at a time, so it is taken out again before this one is
    // deleted.
    HGDIOBJ old = ::SelectObject(from, bmp);
    ::BitBlt(dc_, r.left, r.top, r.right - r.left, r.bottom - r.top, from, 0, 0, SRCCOPY);
    ::SelectObject(from, old);
    ::DeleteDC(from);
}

void Canvas::pictureNatural(const std::string& name, double x, double y) {
    // Qualified, because the member function of the same name would hide it.
    const Picture pic = win32ui::picture(name, s_.factor());
    if (!pic.bitmap) return;
    // The bitmap's own size is needed for the scaling below: 60 pixels wide at density 2, shown at
    // 1.5x, gives k = 0.75 and 45 device pixels.
    BITMAP info{};
    ::GetObjectW(pic.bitmap, sizeof info, &info);
    HDC from = ::CreateCompatibleDC(dc_);
    HGDIOBJ old = ::SelectObject(from, pic.bitmap);
    // Shown at its size at 96 DPI times the display's scale, whichever drawing was found.
    const double k = s_.factor() / pic.density;
    ::SetStretchBltMode(dc_, COLORONCOLOR);
    ::StretchBlt(dc_, at(x), at(y), int(info.bmWidth * k), int(info.bmHeight * k), from, 0, 0, info.bmWidth,
                 info.bmHeight, SRCCOPY);
    ::SelectObject(from, old);
    ::DeleteDC(from);
}

void Canvas::text(std::string_view text, const model::Font& f, model::Color c, double x, double baseline) {
    HGDIOBJ old = ::SelectObject(dc_, fontFor(f, s_.dpi));
    ::SetBkMode(dc_, TRANSPARENT);
    ::SetTextColor(dc_, toColorRef(c));
    // The y passed in is the baseline, not the top of the text; the call returns the old
    // alignment, which is put back afterwards.
    const UINT align = ::SetTextAlign(dc_, TA_BASELINE | TA_LEFT);
    const std::wstring wide = widen(text);
    ::ExtTextOutW(dc_, at(x), at(baseline), 0, nullptr, wide.c_str(), UINT(wide.size()), nullptr);
    ::SetTextAlign(dc_, align);
    ::SelectObject(dc_, old);
}

// The result is in pixels at 96 DPI, the painter's own unit, and must not be taken for device
// pixels.
double Canvas::textWidth(std::string_view text, const model::Font& f) {
    HDC dc = measuringDc();
    HGDIOBJ old = ::SelectObject(dc, fontFor(f, 96));
    const std::wstring wide = widen(text);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
    ::SelectObject(dc, old);
    return size.cx;
}

void Canvas::focusFrame(const paint::Box& b) {
    // DrawFocusRect inverts what is there, so drawing the same frame twice removes it.
    const RECT r = device(b);
    ::DrawFocusRect(dc_, &r);
}

void Canvas::translate(double dx, double dy) { ::OffsetViewportOrgEx(dc_, at(dx), at(dy), nullptr); }

void Canvas::clip(const paint::Box& b) {
    // Taken from the current origin, and it can only narrow the clip already set; a restore to an
    // earlier save widens it again.
    const RECT r = device(b);
    ::IntersectClipRect(dc_, r.left, r.top, r.right, r.bottom);
}

RECT paintedRect(HDC dc, const model::Widget& w, const Scale& s) {
    Canvas c(dc, s);
    const paint::Box b = paint::reach(c, w);
    // Rounded outwards, unlike device(), so that pixels only partly reached count too: at 1.5x, 1
    // to 3 becomes 1.5 to 4.5 and gives 1 to 5.
    return {long(std::floor(b.x * s.factor())), long(std::floor(b.y * s.factor())),
            long(std::ceil(b.right() * s.factor())), long(std::ceil(b.bottom() * s.factor()))};
}

void paintLightweight(HDC dc, const model::Window& win, const std::string& container, const Scale& s) {
    Canvas c(dc, s);
    paint::paintContainer(c, win, container);
}

// Fills no background, so the caller must have done that first. Buttons and options are left out,
// as they are child windows that draw themselves.
void paintClientArea(HDC dc, const model::Window& win, const Scale& s, const model::Widget* focused) {
    Canvas c(dc, s);
    paint::paintContainer(c, win, "");
    const auto& all = win.widgets();
    // From the back of the list, so that the first widget, the topmost, is painted last.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const model::Widget& w = **it;
        const bool box = w.kind == model::Kind::PictureBox;
        if (!w.container.empty() || !w.visible || !(box || w.kind == model::Kind::Frame)) continue;
        const double x = w.rect.left / TwipsPerPixel, y = w.rect.top / TwipsPerPixel;
        c.save();
        // Must come before the clip, whose box is given from the widget's own corner.
        c.translate(x, y);
        c.clip({0, 0, w.rect.width / TwipsPerPixel, w.rect.height / TwipsPerPixel});
        // Compared by address, so a null focus matches no widget.
        if (box) paint::paintPictureBox(c, w, &w == focused);
        else paint::paintFrame(c, w);
        c.restore();
    }
}

void paintPictureBox(HDC dc, const model::Widget& w, const Scale& s, bool focused) {
    Canvas c(dc, s);
    paint::paintPictureBox(c, w, focused);
}

void paintFrame(HDC dc, const model::Widget& w, const Scale& s) {
    Canvas c(dc, s);
    paint::paintFrame(c, w);
}

} // namespace win32ui
