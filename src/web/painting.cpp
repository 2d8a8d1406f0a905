/*
 * Draws one model window on its canvas through the page's gk_ calls, turning twips into CSS pixels
 * on the way. paintWindow lays down the background, then the lightweight widgets, then the
 * windowed ones, each shifted to its own origin and clipped to its box. Picture boxes and frames
 * call paintLightweight again for the widgets they contain. Widget lists are walked backwards, so
 * the first widget in a list is painted last and ends up on top. Every save needs its restore, or
 * a clip or shift would carry over into the next widget.
 */
#include "web/painting.h"
#include "model/face_metrics.h"
#include "model/picture_box.h"
#include "web/look.h"
#include "web/page.h"
#include <algorithm>
#include <cmath>

namespace webui {
namespace {

// In CSS pixels, measured from whatever origin the canvas is shifted to at the time.
struct Box {
    double x, y, w, h;
};
Box pxBox(const model::Rect& r) { return {px(r.left), px(r.top), px(r.width), px(r.height)}; }

constexpr int White = 0xffffff, Black = 0x000000, Grey = 0x808080, DarkGrey = 0x404040, Light = 0xe3e3e3;

// A label paints within its box, its lines set with the line metrics of the
// face the layout names, so the text stays where the layout expects it.
void paintLabel(const model::Widget& w) {
    const std::string font = cssFont(w.font);
    const model::LineMetrics m = model::lineMetrics(w.font);
    const double size = model::pixels(w.font), lineHeight = m.height() * size;
    Box b = pxBox(w.rect);
    const bool wrap = w.wrap && !w.autoSize;
    if (w.autoSize) {
        // As wide as its text, so its alignment shows nothing.
        int lines = 1;
        b.w = gk_label_width(w.caption.c_str(), font.c_str(), 1e6, 0, &lines);
        // At least one line high, even if the count comes back as 0.
        b.h = std::max(lines, 1) * lineHeight;
    }
    // Filled before the caption is looked at, so an opaque label without text still covers its
    // box.
    if (w.opaque) gk_fill_rect(b.x, b.y, b.w, b.h, rgb(w.window().shown(w.back)));
    if (w.caption.empty()) return;
    gk_save();
    gk_clip(b.x, b.y, b.w, b.h);
    const int align = w.autoSize ? 0 : static_cast<int>(w.align);
    gk_label(w.caption.c_str(), font.c_str(), b.x, b.y, b.w, align, wrap ? 1 : 0, lineHeight, m.ascent * size,
             w.font.underline ? 1 : 0, rgb(w.window().shown(w.fore)));
    gk_restore();
}

void paintShape(const model::Widget& w) {
    const Box b = pxBox(w.rect);
    switch (w.shape) {
    case model::ShapeKind::Rectangle: gk_fill_rect(b.x, b.y, b.w, b.h, rgb(w.window().shown(w.back))); break;
    case model::ShapeKind::RoundedRectangle:
        // The corner radius is a quarter of the smaller side: 5 for a box of 40 by 20.
        gk_fill_round_rect(b.x, b.y, b.w, b.h, std::min(b.w, b.h) / 4, rgb(w.window().shown(w.back)));
        break;
    case model::ShapeKind::Circle: {
        // A circle takes the smaller side as its diameter, centred in its box.
        const double d = std::min(b.w, b.h);
        // A box of 40 by 20 gives a diameter of 20, set 10 pixels in from the left.
        gk_fill_ellipse(b.x + (b.w - d) / 2, b.y + (b.h - d) / 2, d, d, rgb(w.window().shown(w.back)));
        break;
    }
    }
}

// Paints the widgets whose container has the given name; an empty name means those lying directly
// on the window. Their positions count from the container's origin, so the caller shifts the
// canvas there first.
void paintLightweight(const model::Window& win, const std::string& container) {
    const auto& all = win.widgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const model::Widget& w = **it;
        if (w.container != container || w.windowed() || !w.visible) continue;
        switch (w.kind) {
        case model::Kind::Label: paintLabel(w); break;
        case model::Kind::Shape: paintShape(w); break;
        case model::Kind::Image: {
            const Box b = pxBox(w.rect);
            gk_picture(w.picture.c_str(), b.x, b.y, b.w, b.h);
            break;
        }
        default: break;
        }
    }
}

// Two edges of a box a given inset in: light on the top and left, dark on the bottom and right.
void edges(const Box& b, double inset, int topLeft, int bottomRight) {
    const Box e{b.x + inset, b.y + inset, b.w - 2 * inset, b.h - 2 * inset};
    gk_fill_rect(e.x, e.y, e.w, 1, topLeft);
    gk_fill_rect(e.x, e.y, 1, e.h, topLeft);
    // The bottom and right edges come second, so they take the two corners shared with the top and
    // left ones.
    gk_fill_rect(e.x, e.y + e.h - 1, e.w, 1, bottomRight);
    gk_fill_rect(e.x + e.w - 1, e.y, 1, e.h, bottomRight);
}

void paintPictureBox(const model::Widget& w) {
    const model::PictureBox& box = w.box();
    const Box outer{0, 0, px(w.rect.width), px(w.rect.height)};
    gk_fill_rect(outer.x, outer.y, outer.w, outer.h, rgb(w.window().shown(box.background())));
    Box inner = outer;
    if (w.sunken) {
        edges(outer, 0, Grey, White);
        edges(outer, 1, DarkGrey, 0xd4d0c8);
        // The two rings of edges take 2 pixels on each side, hence 4 off the width and the height.
        inner = {2, 2, outer.w - 4, outer.h - 4};
    }
    if (!w.picture.empty()) gk_picture_natural(w.picture.c_str(), inner.x, inner.y);
    gk_save();
    gk_clip(inner.x, inner.y, inner.w, inner.h);
    // Maps the box's own units onto its inner area: 200 pixels across a scale width of 100 gives 2
    // pixels a unit. Without a positive scale the units are twips, 15 to a pixel.
    const double sx = box.scaleWidth() > 0 ? inner.w / box.scaleWidth() : 1 / TwipsPerPixel;
    const double sy = box.scaleHeight() > 0 ? inner.h / box.scaleHeight() : 1 / TwipsPerPixel;
    // Edges are included: a box reaches one device pixel past its far corner.
    const double dot = 1 / gk_pixel_ratio();
    // Replayed in the order given, so a later operation covers an earlier one.
    for (const model::DrawOp& op : box.drawing()) {
        if (const auto* b = std::get_if<model::FilledBox>(&op)) {
            gk_fill_rect(inner.x + b->x1 * sx, inner.y + b->y1 * sy, (b->x2 - b->x1) * sx + dot,
                         (b->y2 - b->y1) * sy + dot, rgb(w.window().shown(b->color)));
        } else if (const auto* t = std::get_if<model::TextPrint>(&op)) {
            // The baseline lies where the named face puts it below the current point.
            const double ascent = model::lineMetrics(t->font).ascent * model::pixels(t->font);
            // Text positions are in twips whatever the box's scale, so they go through px and not
            // through sx and sy.
            gk_text(t->text.c_str(), cssFont(t->font).c_str(), inner.x + px(t->x), inner.y + px(t->y) + ascent,
                    rgb(w.window().shown(t->color)));
        }
    }
    gk_restore();
    gk_save();
    gk_translate(inner.x, inner.y);
    // Contained widgets come after the drawing and so lie on top of it.
    paintLightweight(w.window(), w.name);
    gk_restore();
}

// The frame: an etched line round its box with the caption set into its top edge.
void paintFrame(const model::Widget& w) {
    const Box b{0, 0, px(w.rect.width), px(w.rect.height)};
    gk_fill_rect(b.x, b.y, b.w, b.h, rgb(w.window().shown(w.back)));
    const std::string font = cssFont(w.font);
    const double height = model::lineMetrics(w.font).height() * model::pixels(w.font);
    // Puts the top line halfway down the caption: a text height of 17 gives 8. Rounding down keeps
    // the line on a whole pixel.
    const double mid = std::floor(height / 2);
    gk_stroke_rect(0, mid, b.w - 1, b.h - mid - 1, Grey, 0);
    // The same outline in white, one pixel further right and down, makes the line look etched.
    gk_stroke_rect(1, mid + 1, b.w - 1, b.h - mid - 1, White, 0);
    const double width = gk_text_width(w.caption.c_str(), font.c_str());
    // Blanks the line behind the caption with a pixel to spare on either side, so it must come
    // after the strokes and before the text.
    gk_fill_rect(7, 0, width + 2, height, rgb(w.window().shown(w.back)));
    gk_text(w.caption.c_str(), font.c_str(), 8, model::lineMetrics(w.font).ascent * model::pixels(w.font),
            rgb(w.window().shown(w.fore)));
    paintLightweight(w.window(), w.name);
}

void focusRect(double x, double y, double w, double h) { gk_stroke_rect(x, y, w, h, Black, 1); }

void paintButton(const model::Widget& w, bool focused, bool held) {
    const Box b{0, 0, px(w.rect.width), px(w.rect.height)};
    gk_fill_rect(b.x, b.y, b.w, b.h, rgb(model::ButtonFace));
    Box face = b;
    if (w.isDefault || focused) {
        gk_stroke_rect(b.x, b.y, b.w, b.h, Black, 0);
        // The black outline takes one pixel all round, so the raised edges move in to stay clear
        // of it.
        face = {1, 1, b.w - 2, b.h - 2};
    }
    if (held) {
        // A held button loses its raised look for one flat grey edge, and its caption moves a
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
    // Centres the line by its metrics: 18 pixels of text in a button 30 high starts at 6.
    const double top = (b.h - m.height() * size) / 2;
    gk_save();
    gk_clip(face.x + 2, face.y + 2, face.w - 4, face.h - 4);
    gk_text(w.caption.c_str(), font.c_str(), (b.w - width) / 2 + shift, top + m.ascent * size + shift,
            rgb(model::ButtonText));
    gk_restore();
    if (focused) focusRect(4, 4, b.w - 8, b.h - 8);
}

void paintOption(const model::Widget& w, bool focused) {
    const Box b{0, 0, px(w.rect.width), px(w.rect.height)};
    if (w.opaque) gk_fill_rect(b.x, b.y, b.w, b.h, rgb(w.window().shown(w.back)));
    // The ring spans x from 1 to 13, the selected dot from 4 to 10, and the caption starts at 18.
    const double r = 6, cy = b.h / 2;
    gk_fill_ellipse(1, cy - r, 2 * r, 2 * r, White);
    gk_stroke_circle(1 + r, cy, r - 0.5, Grey);
    if (w.selected) gk_fill_ellipse(1 + r - 3, cy - 3, 6, 6, Black);
    const std::string font = cssFont(w.font);
    const model::LineMetrics m = model::lineMetrics(w.font);
    const double size = model::pixels(w.font), height = m.height() * size;
    const double top = (b.h - height) / 2;
    gk_text(w.caption.c_str(), font.c_str(), 2 * r + 6, top + m.ascent * size, rgb(w.window().shown(w.fore)));
    // Reaches 2 pixels past the caption on the left and right and 1 above and below; the ring
    // stays outside it.
    if (focused) focusRect(2 * r + 4, top - 1, gk_text_width(w.caption.c_str(), font.c_str()) + 4, height + 2);
}

} // namespace

void paintWindow(int id, const model::Window& win, const ControlState& state) {
    gk_paint_begin(id);
    // A pixel past the far edges: at 1.5x a window's last device pixel is only half inside it.
    gk_fill_rect(0, 0, px(win.clientWidth) + 1, px(win.clientHeight) + 1, rgb(win.shown(win.back)));
    // Painted before every windowed widget, so a windowed one covers a lightweight one wherever
    // they stand in the list.
    paintLightweight(win, "");
    const auto& all = win.widgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const model::Widget& w = **it;
        // Widgets inside a container are passed over here, since their positions count from that
        // container and not from the window.
        if (!w.windowed() || !w.container.empty() || !w.visible) continue;
        gk_save();
        const Box b = pxBox(w.rect);
        // The shift comes before the clip because the clip, like the painters below, takes the
        // widget's top-left corner as (0, 0).
        gk_translate(b.x, b.y);
        gk_clip(0, 0, b.w, b.h);
        switch (w.kind) {
        case model::Kind::PictureBox:
            paintPictureBox(w);
            // A picture box with the focus shows it, as a button does.
            if (state.focus == &w) focusRect(2, 2, b.w - 4, b.h - 4);
            break;
        case model::Kind::Frame: paintFrame(w); break;
        case model::Kind::Button: paintButton(w, state.focus == &w, state.held == &w); break;
        case model::Kind::Option: paintOption(w, state.focus == &w); break;
        default: break;
        }
        gk_restore();
    }
}

} // namespace webui
