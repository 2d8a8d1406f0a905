/*
 * Draws a window through the page's gk_ calls, in layers from the background up. The shared
 * painter in paint draws the lightweight widgets, picture boxes and frames, while buttons and
 * options get their look from the code here. The window painter moves the origin to a widget's
 * corner and clips to its size before handing over, so the button and option painters work from 0,
 * 0. Focus and the held button come from the ControlState passed in, and nothing is kept between
 * calls.
 */
#include "web/painting.h"
#include "model/face_metrics.h"
#include "paint/painter.h"
#include "web/canvas.h"
#include "web/look.h"
#include "web/page.h"
#include <algorithm>
#include <cmath>

namespace webui {
namespace {

struct Box {
    double x, y, w, h;
};
Box pxBox(const model::Rect& r) { return {px(r.left), px(r.top), px(r.width), px(r.height)}; }

constexpr int White = 0xffffff, Black = 0x000000, Grey = 0x808080, DarkGrey = 0x404040, Light = 0xe3e3e3;

// Two edges of a box a given inset in: light on the top and left, dark on the bottom and right.
void edges(const Box& b, double inset, int topLeft, int bottomRight) {
    const Box e{b.x + inset, b.y + inset, b.w - 2 * inset, b.h - 2 * inset};
    gk_fill_rect(e.x, e.y, e.w, 1, topLeft);
    gk_fill_rect(e.x, e.y, 1, e.h, topLeft);
    // The dark lines come last, so they own the two corners they share with the light ones, bottom
    // left and top right.
    gk_fill_rect(e.x, e.y + e.h - 1, e.w, 1, bottomRight);
    gk_fill_rect(e.x + e.w - 1, e.y, 1, e.h, bottomRight);
}

void focusRect(double x, double y, double w, double h) { gk_stroke_rect(x, y, w, h, Black, 1); }

void paintButton(const model::Widget& w, bool focused, bool held) {
    const Box b{0, 0, px(w.rect.width), px(w.rect.height)};
    gk_fill_rect(b.x, b.y, b.w, b.h, rgb(model::ButtonFace));
    Box face = b;
    // The black outline takes the outermost pixel, so the bevel moves in by one: a 75 by 25 button
    // gets a face of 73 by 23 at 1, 1.
    if (w.isDefault || focused) {
        gk_stroke_rect(b.x, b.y, b.w, b.h, Black, 0);
        face = {1, 1, b.w - 2, b.h - 2};
    }
    if (held) {
        // A held button loses its raised look: one grey line all round, and the caption moves a
        // pixel right and down.
        edges(face, 0, Grey, Grey);
    } else {
        edges(face, 0, White, DarkGrey);
        edges(face, 1, Light, Grey);
    }
    const std::string font = cssFont(w.font);
    const model::LineMetrics m = model::lineMetrics(w.font);
    const double size = model::pixels(w.font);
    const double width = gk_text_width(w.caption.c_str(), font.c_str());
    const double shift = held ? 1 : 0;
    // The line's height is centred and the ascent then leads to the baseline: with a height of
    // 1.2, an ascent of 0.9, size 10 and a 30 pixel button, top is 9 and the baseline 18.
    const double top = (b.h - m.height() * size) / 2;
    gk_save();
    // Keeps the caption off both bevel lines; one too wide starts left of the button and is cut at
    // both ends.
    gk_clip(face.x + 2, face.y + 2, face.w - 4, face.h - 4);
    gk_text(w.caption.c_str(), font.c_str(), (b.w - width) / 2 + shift, top + m.ascent * size + shift,
            rgb(model::ButtonText));
    gk_restore();
    if (focused) focusRect(4, 4, b.w - 8, b.h - 8);
}

void paintOption(const model::Widget& w, bool focused) {
    const Box b{0, 0, px(w.rect.width), px(w.rect.height)};
    if (w.opaque) gk_fill_rect(b.x, b.y, b.w, b.h, rgb(w.window().shown(w.back)));
    const double r = 6, cy = b.h / 2;
    gk_fill_ellipse(1, cy - r, 2 * r, 2 * r, White);
    gk_stroke_circle(1 + r, cy, r - 0.5, Grey);
    // The dot spans 4 to 10 across, centred on 7 like the circle, which spans 1 to 13.
    if (w.selected) gk_fill_ellipse(1 + r - 3, cy - 3, 6, 6, Black);
    const std::string font = cssFont(w.font);
    const model::LineMetrics m = model::lineMetrics(w.font);
    const double size = model::pixels(w.font), height = m.height() * size;
    const double top = (b.h - height) / 2;
    gk_text(w.caption.c_str(), font.c_str(), 2 * r + 6, top + m.ascent * size, rgb(w.window().shown(w.fore)));
    // The text starts at 18 and the frame at 16, which leaves two pixels on either side.
    if (focused) focusRect(2 * r + 4, top - 1, gk_text_width(w.caption.c_str(), font.c_str()) + 4, height + 2);
}

} // namespace

void paintWindow(int id, const model::Window& win, const ControlState& state) {
    gk_paint_begin(id);
    Canvas canvas;
    // A pixel past the far edges: at 1.5x a window's last device pixel is only half inside it.
    gk_fill_rect(0, 0, px(win.clientWidth) + 1, px(win.clientHeight) + 1, rgb(win.shown(win.back)));
    paint::paintContainer(canvas, win, "");
    // The page has no controls of its own: the windowed widgets are painted above the others.
    const auto& all = win.widgets();
    // The list has the topmost widget first, so it is walked backwards and the topmost is painted
    // last.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const model::Widget& w = **it;
        if (!w.windowed() || !w.container.empty() || !w.visible) continue;
        // Paired with the restore after the switch; without it each widget's offset and clip would
        // carry over to the next.
        gk_save();
        const Box b = pxBox(w.rect);
        gk_translate(b.x, b.y);
        gk_clip(0, 0, b.w, b.h);
        switch (w.kind) {
        case model::Kind::PictureBox: paint::paintPictureBox(canvas, w, state.focus == &w); break;
        case model::Kind::Frame: paint::paintFrame(canvas, w); break;
        case model::Kind::Button: paintButton(w, state.focus == &w, state.held == &w); break;
        case model::Kind::Option: paintOption(w, state.focus == &w); break;
        default: break;
        }
        gk_restore();
    }
}

} // namespace webui
