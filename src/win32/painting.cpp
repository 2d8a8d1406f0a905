#include "win32/painting.h"
#include "model/picture_box.h"
#include "win32/images.h"
#include "win32/text.h"
#include <algorithm>

namespace win32ui {
namespace {

// Model text is UTF-8, and a label's text is never taken as a mnemonic.
UINT labelFlags(const model::Widget& w) {
    UINT flags = DT_NOPREFIX | DT_TOP | (w.wrap ? DT_WORDBREAK : DT_SINGLELINE);
    flags |= w.align == model::Align::Center ? DT_CENTER : w.align == model::Align::Right ? DT_RIGHT : DT_LEFT;
    return flags;
}

RECT labelRect(HDC dc, const model::Widget& w, const Scale& s) {
    RECT r = s.rect(w.rect);
    if (!w.autoSize) return r;
    const std::wstring text = widen(w.caption);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    return {r.left, r.top, r.left + size.cx, r.top + tm.tmHeight};
}

void fill(HDC dc, const RECT& r, COLORREF c) {
    ::SetDCBrushColor(dc, c);
    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

// The substitute faces have taller lines than the ones the layout was made
// for, so text may reach past its label a little rather than lose its feet.
void paintLabel(HDC dc, const model::Widget& w, const Scale& s) {
    HGDIOBJ old = ::SelectObject(dc, fontFor(w.font, s.dpi));
    RECT r = labelRect(dc, w, s);
    if (w.opaque) fill(dc, r, toColorRef(w.back));
    if (!w.caption.empty()) {
        const std::wstring text = widen(w.caption);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, toColorRef(w.fore));
        ::DrawTextW(dc, text.c_str(), int(text.size()), &r, labelFlags(w) | DT_NOCLIP);
    }
    ::SelectObject(dc, old);
}

void paintShape(HDC dc, const model::Widget& w, const Scale& s) {
    const RECT r = s.rect(w.rect);
    const int width = r.right - r.left, height = r.bottom - r.top;
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(DC_BRUSH));
    ::SetDCBrushColor(dc, toColorRef(w.back));
    // Without a pen GDI fills one pixel short on the right and bottom.
    switch (w.shape) {
    case model::ShapeKind::Rectangle: ::Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1); break;
    case model::ShapeKind::RoundedRectangle: {
        const int d = std::min(width, height) / 2;
        ::RoundRect(dc, r.left, r.top, r.right + 1, r.bottom + 1, d, d);
        break;
    }
    case model::ShapeKind::Circle: {
        // A circle takes the smaller side as its diameter, centred in its box.
        const int d = std::min(width, height);
        const int left = r.left + (width - d) / 2, top = r.top + (height - d) / 2;
        ::Ellipse(dc, left, top, left + d + 1, top + d + 1);
        break;
    }
    }
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
}

void paintImage(HDC dc, const model::Widget& w, const Scale& s) {
    const RECT r = s.rect(w.rect);
    HBITMAP bmp = fittedPicture(w.picture, r.right - r.left, r.bottom - r.top, s.factor());
    if (!bmp) return;
    HDC from = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(from, bmp);
    ::BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, from, 0, 0, SRCCOPY);
    ::SelectObject(from, old);
    ::DeleteDC(from);
}

void paintSunkenBorder(HDC dc, const RECT& r, int unit) {
    auto edge = [&](int inset, COLORREF topLeft, COLORREF bottomRight) {
        const RECT e{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
        fill(dc, {e.left, e.top, e.right, e.top + unit}, topLeft);
        fill(dc, {e.left, e.top, e.left + unit, e.bottom}, topLeft);
        fill(dc, {e.left, e.bottom - unit, e.right, e.bottom}, bottomRight);
        fill(dc, {e.right - unit, e.top, e.right, e.bottom}, bottomRight);
    };
    edge(0, RGB(128, 128, 128), RGB(255, 255, 255));
    edge(unit, RGB(64, 64, 64), RGB(212, 208, 200));
}

// Moves the DC's origin for the children of a container, and back.
struct Shifted {
    Shifted(HDC dc, int dx, int dy) : dc_(dc) { ::OffsetViewportOrgEx(dc, dx, dy, &old_); }
    ~Shifted() { ::SetViewportOrgEx(dc_, old_.x, old_.y, nullptr); }
    HDC dc_;
    POINT old_{};
};

} // namespace

RECT paintedRect(HDC dc, const model::Widget& w, const Scale& s) {
    RECT r = s.rect(w.rect);
    if (w.kind != model::Kind::Label) return r;
    HGDIOBJ old = ::SelectObject(dc, fontFor(w.font, s.dpi));
    RECT text = labelRect(dc, w, s);
    const std::wstring caption = widen(w.caption);
    RECT calc = text;
    ::DrawTextW(dc, caption.c_str(), int(caption.size()), &calc, labelFlags(w) | DT_CALCRECT);
    ::SelectObject(dc, old);
    // DT_CALCRECT keeps the left edge; centred and right-aligned text grows both ways.
    const int grow = std::max(0L, (calc.right - calc.left) - (text.right - text.left));
    RECT out{};
    ::UnionRect(&out, &r, &text);
    out.left -= grow;
    out.right += grow;
    out.bottom = std::max(out.bottom, calc.bottom);
    return out;
}

void paintLightweight(HDC dc, const model::Window& win, const std::string& container, const Scale& s) {
    const auto& all = win.widgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const model::Widget& w = **it;
        if (w.container != container || w.windowed() || !w.visible) continue;
        switch (w.kind) {
        case model::Kind::Label: paintLabel(dc, w, s); break;
        case model::Kind::Shape: paintShape(dc, w, s); break;
        case model::Kind::Image: paintImage(dc, w, s); break;
        default: break;
        }
    }
}

void paintPictureBox(HDC dc, const model::Widget& w, const Scale& s) {
    const model::PictureBox& box = w.box();
    const RECT outer{0, 0, s.pxi(w.rect.width), s.pxi(w.rect.height)};
    fill(dc, outer, toColorRef(box.background()));
    const int unit = std::max(1, int(std::lround(s.factor()))); // one logical pixel of border
    RECT inner = outer;
    if (w.sunken) {
        paintSunkenBorder(dc, outer, unit);
        ::InflateRect(&inner, -2 * unit, -2 * unit);
    }
    if (!w.picture.empty()) {
        if (const Picture pic = picture(w.picture, s.factor()); pic.bitmap) {
            BITMAP info{};
            ::GetObjectW(pic.bitmap, sizeof info, &info);
            HDC from = ::CreateCompatibleDC(dc);
            HGDIOBJ old = ::SelectObject(from, pic.bitmap);
            // Shown at its size at 96 DPI times the display's scale, whichever drawing was found.
            const double k = s.factor() / pic.density;
            ::SetStretchBltMode(dc, COLORONCOLOR);
            ::StretchBlt(dc, inner.left, inner.top, int(info.bmWidth * k), int(info.bmHeight * k), from, 0, 0,
                         info.bmWidth, info.bmHeight, SRCCOPY);
            ::SelectObject(from, old);
            ::DeleteDC(from);
        }
    }
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    const double width = inner.right - inner.left, height = inner.bottom - inner.top;
    const double sx = box.scaleWidth() > 0 ? width / box.scaleWidth() : s.factor() / TwipsPerPixel;
    const double sy = box.scaleHeight() > 0 ? height / box.scaleHeight() : s.factor() / TwipsPerPixel;
    ::SetBkMode(dc, TRANSPARENT);
    for (const model::DrawOp& op : box.drawing()) {
        if (const auto* b = std::get_if<model::FilledBox>(&op)) {
            // Edges are included: a box reaches one device pixel past its far corner.
            const RECT r{inner.left + int(std::floor(b->x1 * sx)), inner.top + int(std::floor(b->y1 * sy)),
                         inner.left + int(std::floor(b->x2 * sx)) + 1, inner.top + int(std::floor(b->y2 * sy)) + 1};
            fill(dc, r, toColorRef(b->color));
        } else if (const auto* t = std::get_if<model::TextPrint>(&op)) {
            HGDIOBJ old = ::SelectObject(dc, fontFor(t->font, s.dpi));
            ::SetTextColor(dc, toColorRef(t->color));
            const std::wstring text = widen(t->text);
            ::TextOutW(dc, inner.left + s.pxi(t->x), inner.top + s.pxi(t->y), text.c_str(), int(text.size()));
            ::SelectObject(dc, old);
        }
    }
    ::RestoreDC(dc, saved);
    const Shifted shift(dc, inner.left, inner.top);
    paintLightweight(dc, w.window(), w.name, s);
}

void paintFrame(HDC dc, const model::Widget& w, const Scale& s) {
    const RECT r{0, 0, s.pxi(w.rect.width), s.pxi(w.rect.height)};
    const COLORREF back = w.opaque ? toColorRef(w.back) : ::GetSysColor(COLOR_BTNFACE);
    fill(dc, r, back);
    HGDIOBJ old = ::SelectObject(dc, fontFor(w.font, s.dpi));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    RECT box{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
    ::DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
    const std::wstring caption = widen(w.caption);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &size);
    const int inset = s.pxi(7 * TwipsPerPixel);
    const RECT text{inset, 0, inset + size.cx + s.pxi(2 * TwipsPerPixel), tm.tmHeight};
    fill(dc, text, back);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, toColorRef(w.fore));
    RECT t = text;
    ::DrawTextW(dc, caption.c_str(), int(caption.size()), &t, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, old);
    paintLightweight(dc, w.window(), w.name, s);
}

} // namespace win32ui
