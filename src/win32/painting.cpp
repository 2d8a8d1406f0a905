#include "win32/painting.h"
#include "model/face_metrics.h"
#include "model/picture_box.h"
#include "win32/images.h"
#include "win32/text.h"
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace win32ui {
namespace {

// A label's text laid out as the layout's own faces set it: each line as high
// as the named face's line, the baseline where that face puts it, whichever
// substitute draws the glyphs. An auto-size label takes the size of its text.
// The DC holds the label's font.
struct LabelText {
    struct Line {
        std::wstring text;
        RECT rect; // where the line's glyphs go, the font's own ascent above its baseline
    };
    // Everything of the label the layout is made from, and all that it reads: the DC
    // holds the font that the face, size, style and DPI give.
    struct From {
        model::LabelSource label;
        int dpi;
        bool operator==(const From&) const = default;
    };
    From from;
    RECT box{};
    std::vector<Line> lines;
};

LabelText::From laidOutFrom(const model::Widget& w, const Scale& s) { return {model::labelSource(w), s.dpi}; }

int textWidth(HDC dc, std::wstring_view text) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.data(), int(text.size()), &size);
    return size.cx;
}

// Breaks a paragraph to a width: after the last space that fits, else after
// the last character that fits, as Japanese text breaks anywhere.
std::vector<std::wstring> wrapped(HDC dc, std::wstring_view text, int width) {
    std::vector<std::wstring> out;
    while (!text.empty()) {
        int fit = 0;
        SIZE size{};
        ::GetTextExtentExPointW(dc, text.data(), int(text.size()), width, &fit, nullptr, &size);
        if (fit >= int(text.size())) break;
        std::size_t cut = std::max(1, fit);
        if (const auto space = text.substr(0, cut + 1).find_last_of(L' ');
            space != std::wstring_view::npos && space > 0)
            cut = space + 1;
        out.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
    }
    if (!text.empty() || out.empty()) out.emplace_back(text);
    return out;
}

LabelText layoutLabel(HDC dc, const model::Widget& w, const Scale& s) {
    const RECT design = s.rect(w.rect);
    const model::LineMetrics m = model::lineMetrics(w.font);
    const double size = model::pixels(w.font) * s.factor();
    const int lineHeight = int(std::lround(m.height() * size)), ascent = int(std::lround(m.ascent * size));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    const std::wstring text = widen(w.caption);
    std::vector<std::wstring> lines;
    for (std::size_t from = 0;;) {
        const std::size_t to = text.find(L'\n', from);
        const std::wstring_view paragraph =
            std::wstring_view(text).substr(from, to == std::wstring::npos ? to : to - from);
        if (w.wrap && !w.autoSize) {
            for (auto& l : wrapped(dc, paragraph, design.right - design.left)) lines.push_back(std::move(l));
        } else {
            lines.emplace_back(paragraph);
        }
        if (to == std::wstring::npos) break;
        from = to + 1;
    }
    LabelText out{.from = laidOutFrom(w, s)};
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, textWidth(dc, l));
    out.box = design;
    if (w.autoSize)
        out.box = {design.left, design.top, design.left + widest, design.top + int(lines.size()) * lineHeight};
    const int width = out.box.right - out.box.left;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineWidth = textWidth(dc, lines[i]);
        // An auto-size label is as wide as its text, so its alignment shows nothing.
        const int left = w.autoSize || w.align == model::Align::Left ? out.box.left
                         : w.align == model::Align::Center           ? out.box.left + (width - lineWidth) / 2
                                                                     : out.box.right - lineWidth;
        const int top = out.box.top + int(i) * lineHeight + ascent - tm.tmAscent;
        out.lines.push_back({lines[i], {left, top, left + lineWidth, top + tm.tmHeight}});
    }
    return out;
}

// The label's text as last laid out, laid out again only when something it is laid out
// from changed: each repaint asks the labels for the rectangles they reach, and every paint
// draws them. Valid until the next call. The DC holds the label's font.
const LabelText& laidOut(HDC dc, const model::Widget& w, const Scale& s) {
    // By the widget, though a widget gone may leave its place to another: what the layout
    // was made from decides.
    static std::unordered_map<const model::Widget*, std::optional<LabelText>> laid;
    if (laid.size() > 512 && !laid.contains(&w)) laid.clear();
    std::optional<LabelText>& text = laid[&w];
    if (!text || !(text->from == laidOutFrom(w, s))) text = layoutLabel(dc, w, s);
    return *text;
}

void fill(HDC dc, const RECT& r, COLORREF c) {
    ::SetDCBrushColor(dc, c);
    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

void paintLabel(HDC dc, const model::Widget& w, const Scale& s) {
    HGDIOBJ old = ::SelectObject(dc, fontFor(w.font, s.dpi));
    const LabelText& text = laidOut(dc, w, s);
    if (w.opaque) fill(dc, text.box, toColorRef(w.window().shown(w.back)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, toColorRef(w.window().shown(w.fore)));
    for (const auto& line : text.lines)
        ::ExtTextOutW(dc, line.rect.left, line.rect.top, 0, nullptr, line.text.c_str(), UINT(line.text.size()),
                      nullptr);
    ::SelectObject(dc, old);
}

void paintShape(HDC dc, const model::Widget& w, const Scale& s) {
    const RECT r = s.rect(w.rect);
    const int width = r.right - r.left, height = r.bottom - r.top;
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(DC_BRUSH));
    ::SetDCBrushColor(dc, toColorRef(w.window().shown(w.back)));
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
    RECT out = s.rect(w.rect);
    if (w.kind != model::Kind::Label) return out;
    HGDIOBJ old = ::SelectObject(dc, fontFor(w.font, s.dpi));
    const LabelText& text = laidOut(dc, w, s);
    ::SelectObject(dc, old);
    ::UnionRect(&out, &out, &text.box);
    for (const auto& line : text.lines) ::UnionRect(&out, &out, &line.rect);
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
    fill(dc, outer, toColorRef(w.window().shown(box.background())));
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
            fill(dc, r, toColorRef(w.window().shown(b->color)));
        } else if (const auto* t = std::get_if<model::TextPrint>(&op)) {
            HGDIOBJ old = ::SelectObject(dc, fontFor(t->font, s.dpi));
            ::SetTextColor(dc, toColorRef(w.window().shown(t->color)));
            const std::wstring text = widen(t->text);
            // The baseline lies where the named face puts it below the current point.
            const UINT align = ::SetTextAlign(dc, TA_BASELINE | TA_LEFT);
            ::TextOutW(dc, inner.left + s.pxi(t->x), inner.top + s.pxi(t->y + model::baselineBelowTop(t->font)),
                       text.c_str(), int(text.size()));
            ::SetTextAlign(dc, align);
            ::SelectObject(dc, old);
        }
    }
    ::RestoreDC(dc, saved);
    const Shifted shift(dc, inner.left, inner.top);
    paintLightweight(dc, w.window(), w.name, s);
}

void paintFrame(HDC dc, const model::Widget& w, const Scale& s) {
    const RECT r{0, 0, s.pxi(w.rect.width), s.pxi(w.rect.height)};
    const COLORREF back = w.opaque ? toColorRef(w.window().shown(w.back)) : ::GetSysColor(COLOR_BTNFACE);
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
    ::SetTextColor(dc, toColorRef(w.window().shown(w.fore)));
    RECT t = text;
    ::DrawTextW(dc, caption.c_str(), int(caption.size()), &t, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, old);
    paintLightweight(dc, w.window(), w.name, s);
}

} // namespace win32ui
