/*
 * Passes the painter's calls on to the page's gk_ functions, turning colours into ints through rgb
 * and fonts into CSS strings through cssFont. Boxes and offsets go through unscaled, so callers
 * must already work in CSS pixels.
 */
#include "web/canvas.h"
#include "model/face_metrics.h"
#include "web/look.h"
#include "web/page.h"
#include <algorithm>

namespace webui {

void Canvas::fillRect(const paint::Box& b, model::Color c) { gk_fill_rect(b.x, b.y, b.w, b.h, rgb(c)); }

void Canvas::fillRoundedRect(const paint::Box& b, double radius, model::Color c) {
    gk_fill_round_rect(b.x, b.y, b.w, b.h, radius, rgb(c));
}

void Canvas::fillEllipse(const paint::Box& b, model::Color c) { gk_fill_ellipse(b.x, b.y, b.w, b.h, rgb(c)); }

void Canvas::picture(const std::string& name, const paint::Box& b) { gk_picture(name.c_str(), b.x, b.y, b.w, b.h); }

void Canvas::pictureNatural(const std::string& name, double x, double y) { gk_picture_natural(name.c_str(), x, y); }

void Canvas::text(std::string_view text, const model::Font& f, model::Color c, double x, double baseline) {
    // A string_view need not end in a null character, so it is copied before being passed as a C
    // string.
    const std::string line(text), font = cssFont(f);
    gk_text(line.c_str(), font.c_str(), x, baseline, rgb(c));
    // The page's text has no underline of its own: a bar under the baseline.
    if (f.underline) {
        // With a line height of 32 pixels the bar starts 2 below the baseline and is 1.6 thick;
        // small fonts get at least 1 for both.
        const double height = model::lineMetrics(f).height() * model::pixels(f);
        gk_fill_rect(x, baseline + std::max(1.0, height / 16), gk_text_width(line.c_str(), font.c_str()),
                     std::max(1.0, height / 20), rgb(c));
    }
}

double Canvas::textWidth(std::string_view text, const model::Font& f) {
    // Both temporary strings live until the call returns, so their pointers stay valid while the
    // page measures.
    return gk_text_width(std::string(text).c_str(), cssFont(f).c_str());
}

void Canvas::focusFrame(const paint::Box& b) { gk_stroke_rect(b.x, b.y, b.w, b.h, 0x000000, 1); }

void Canvas::save() { gk_save(); }

void Canvas::restore() { gk_restore(); }

void Canvas::translate(double dx, double dy) { gk_translate(dx, dy); }

void Canvas::clip(const paint::Box& b) { gk_clip(b.x, b.y, b.w, b.h); }

double Canvas::pixelRatio() const { return gk_pixel_ratio(); }

} // namespace webui
