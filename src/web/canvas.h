/*
 * Declares the drawing surface the painter uses for a page window. It adds no fields: the current
 * canvas, clip and translation are kept by the page, so each save needs its restore.
 */
#pragma once
#include "paint/canvas.h"

namespace webui {

// The painter's canvas over the page's drawing functions, on the window whose
// paint has begun (gk_paint_begin).
class Canvas : public paint::Canvas {
public:
    void fillRect(const paint::Box& b, model::Color c) override;
    void fillRoundedRect(const paint::Box& b, double radius, model::Color c) override;
    void fillEllipse(const paint::Box& b, model::Color c) override;
    void picture(const std::string& name, const paint::Box& b) override;
    void pictureNatural(const std::string& name, double x, double y) override;
    // The last coordinate is the baseline, not the top of the line.
    void text(std::string_view text, const model::Font& f, model::Color c, double x, double baseline) override;
    // Measures in the same CSS font that text() draws with, so widths match what appears.
    double textWidth(std::string_view text, const model::Font& f) override;
    void focusFrame(const paint::Box& b) override;
    void save() override;
    void restore() override;
    void translate(double dx, double dy) override;
    void clip(const paint::Box& b) override;
    double pixelRatio() const override;
};

} // namespace webui
