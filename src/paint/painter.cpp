#include "paint/painter.h"
#include "model/face_metrics.h"
#include "model/picture_box.h"
#include "paint/label_layout.h"
#include <algorithm>
#include <cmath>

namespace paint {
namespace {

// The same canvas state after as before.
struct Saved {
    explicit Saved(Canvas& c) : c_(c) { c_.save(); }
    ~Saved() { c_.restore(); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;
    Canvas& c_;
};

// A label paints within its box, as the layout assumes; its lines are set so
// that the text fits there whichever face draws it.
void paintLabel(Canvas& c, const model::Widget& w) {
    const LabelLayout& text = laidOut(c, w);
    if (w.opaque) c.fillRect(text.box, w.window().shown(w.back));
    if (w.caption.empty()) return;
    const Saved saved(c);
    c.clip(text.box);
    paintLabelText(c, text, w.font, w.window().shown(w.fore));
}

// Each shape exactly the size of its box in pixels.
void paintShape(Canvas& c, const model::Widget& w) {
    const Box b = pxBox(w.rect);
    const model::Color colour = w.window().shown(w.back);
    switch (w.shape) {
    case model::ShapeKind::Rectangle: c.fillRect(b, colour); break;
    case model::ShapeKind::RoundedRectangle: c.fillRoundedRect(b, std::min(b.w, b.h) / 4, colour); break;
    case model::ShapeKind::Circle: {
        // A circle takes the smaller side as its diameter, centred in its box on
        // whole device pixels.
        const double d = std::min(b.w, b.h), ratio = c.pixelRatio();
        auto centred = [&](double room) { return std::floor(room / 2 * ratio) / ratio; };
        c.fillEllipse({b.x + centred(b.w - d), b.y + centred(b.h - d), d, d}, colour);
        break;
    }
    }
}

// Two edges of a box a given inset in, `unit` wide: one colour on the top and
// left, another on the bottom and right.
void edges(Canvas& c, const Box& b, double inset, double unit, model::Color topLeft, model::Color bottomRight) {
    const Box e{b.x + inset, b.y + inset, b.w - 2 * inset, b.h - 2 * inset};
    c.fillRect({e.x, e.y, e.w, unit}, topLeft);
    c.fillRect({e.x, e.y, unit, e.h}, topLeft);
    c.fillRect({e.x, e.bottom() - unit, e.w, unit}, bottomRight);
    c.fillRect({e.right() - unit, e.y, unit, e.h}, bottomRight);
}

// A filled box of a display list, edges included: it reaches one device pixel
// past its far corner, on device pixels' edges.
Box filled(const model::FilledBox& b, const Box& inner, double sx, double sy, double ratio) {
    auto edge = [&](double v) { return std::floor(v * ratio) / ratio; };
    const double left = edge(b.x1 * sx), top = edge(b.y1 * sy);
    return {inner.x + left, inner.y + top, edge(b.x2 * sx) + 1 / ratio - left, edge(b.y2 * sy) + 1 / ratio - top};
}

} // namespace

void paintLabelText(Canvas& c, const LabelLayout& text, const model::Font& f, model::Color color) {
    for (const LabelLayout::Line& l : text.lines) c.text(l.text, f, color, l.x, l.baseline);
}

Box reach(Canvas& c, const model::Widget& w) {
    return w.kind == model::Kind::Label ? laidOut(c, w).box : pxBox(w.rect);
}

void paintContainer(Canvas& c, const model::Window& win, const std::string& container,
                    const std::function<bool(const Box&)>& wanted) {
    const auto& all = win.widgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const model::Widget& w = **it;
        if (w.container != container || w.windowed() || !w.visible) continue;
        // Laying out text and scaling pictures costs far more than clipping saves.
        if (wanted && !wanted(reach(c, w))) continue;
        switch (w.kind) {
        case model::Kind::Label: paintLabel(c, w); break;
        case model::Kind::Shape: paintShape(c, w); break;
        case model::Kind::Image: c.picture(w.picture, pxBox(w.rect)); break;
        default: break;
        }
    }
}

void paintPictureBox(Canvas& c, const model::Widget& w, bool focused) {
    const model::PictureBox& box = w.box();
    const model::Window& win = w.window();
    const Box outer{0, 0, px(w.rect.width), px(w.rect.height)};
    c.fillRect(outer, win.shown(box.background()));
    Box inner = outer;
    if (w.sunken) {
        // A pixel of the standard density each, in whole device pixels.
        const double unit = std::max(1.0, std::round(c.pixelRatio())) / c.pixelRatio();
        edges(c, outer, 0, unit, model::rgb(128, 128, 128), model::rgb(255, 255, 255));
        edges(c, outer, unit, unit, model::rgb(64, 64, 64), model::rgb(212, 208, 200));
        inner = {2 * unit, 2 * unit, outer.w - 4 * unit, outer.h - 4 * unit};
    }
    if (!w.picture.empty()) c.pictureNatural(w.picture, inner.x, inner.y);
    {
        const Saved saved(c);
        c.clip(inner);
        const double sx = box.scaleWidth() > 0 ? inner.w / box.scaleWidth() : 1 / 15.0;
        const double sy = box.scaleHeight() > 0 ? inner.h / box.scaleHeight() : 1 / 15.0;
        for (const model::DrawOp& op : box.drawing()) {
            if (const auto* b = std::get_if<model::FilledBox>(&op)) {
                c.fillRect(filled(*b, inner, sx, sy, c.pixelRatio()), win.shown(b->color));
            } else if (const auto* t = std::get_if<model::TextPrint>(&op)) {
                // The baseline lies where the named face puts it below the current point.
                c.text(t->text, t->font, win.shown(t->color), inner.x + px(t->x),
                       inner.y + px(t->y + model::baselineBelowTop(t->font)));
            }
        }
    }
    {
        const Saved saved(c);
        c.translate(inner.x, inner.y);
        paintContainer(c, win, w.name);
    }
    // A picture box with the focus shows it, as a button does.
    if (focused) c.focusFrame({2, 2, outer.w - 4, outer.h - 4});
}

void paintFrame(Canvas& c, const model::Widget& w) {
    const model::Window& win = w.window();
    const Box b{0, 0, px(w.rect.width), px(w.rect.height)};
    const model::Color back = win.shown(w.opaque ? w.back : model::ButtonFace);
    c.fillRect(b, back);
    const model::LineMetrics m = model::lineMetrics(w.font);
    const double height = m.height() * model::pixels(w.font), mid = std::floor(height / 2);
    // The etched line: grey, and white a pixel below and to the right.
    const Box line{0, mid, b.w - 1, b.h - mid - 1};
    for (const auto& [shift, colour] : {std::pair(0.0, model::rgb(128, 128, 128)), {1.0, model::rgb(255, 255, 255)}}) {
        const Box e{line.x + shift, line.y + shift, line.w, line.h};
        c.fillRect({e.x, e.y, e.w, 1}, colour);
        c.fillRect({e.x, e.y, 1, e.h}, colour);
        c.fillRect({e.x, e.bottom() - 1, e.w, 1}, colour);
        c.fillRect({e.right() - 1, e.y, 1, e.h}, colour);
    }
    const double width = c.textWidth(w.caption, w.font);
    c.fillRect({7, 0, width + 2, height}, back);
    c.text(w.caption, w.font, win.shown(w.fore), 8, m.ascent * model::pixels(w.font));
    paintContainer(c, win, w.name);
}

} // namespace paint
