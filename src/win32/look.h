#pragma once
#include "model/widget.h"
#include <cmath>
#include <windows.h>

namespace win32ui {

constexpr double TwipsPerPixel = 15.0;

// Twips to device pixels at a window's DPI: 15 twips are one pixel at 96 DPI,
// so at 200 % the game is twice the size and drawn at full resolution.
struct Scale {
    int dpi = 96;
    double factor() const { return dpi / 96.0; }
    double px(double twips) const { return twips / TwipsPerPixel * factor(); }
    int pxi(double twips) const { return int(std::lround(px(twips))); }
    RECT rect(const model::Rect& r) const {
        const int left = pxi(r.left), top = pxi(r.top);
        return {left, top, left + pxi(r.width), top + pxi(r.height)};
    }
    // A device pixel back to twips, for clicks.
    int twips(int px) const { return int(std::lround(px * TwipsPerPixel / factor())); }
};

COLORREF toColorRef(const model::Color& c);

// One GDI font per face, size, style and DPI, kept for the whole run. Sizes in
// points become pixels at the window's DPI, as the Qt side does at 96 DPI.
HFONT fontFor(const model::Font& f, int dpi);

// Which installed face stands in for each face the layout names; the bundled
// pop face is loaded for this process only. Call once before any window.
void registerFonts();

} // namespace win32ui
