#pragma once
#include "model/window.h"
#include "paint/canvas.h"
#include "paint/label_layout.h"
#include <functional>

namespace paint {

// The painted widgets of one container (empty: the window itself), bottom
// first, with the container's inner corner at the canvas's origin. `wanted`:
// only the widgets whose paint reaches a box it accepts; none: all of them.
void paintContainer(Canvas& c, const model::Window& win, const std::string& container,
                    const std::function<bool(const Box&)>& wanted = {});

// A picture box with its corner at the origin: background, sunken border,
// picture, display list and the painted widgets inside; the focus frame when
// `focused`.
void paintPictureBox(Canvas& c, const model::Widget& box, bool focused = false);

// A frame with its corner at the origin: an etched line round it with the
// caption set into the top edge, and the painted widgets inside.
void paintFrame(Canvas& c, const model::Widget& frame);

// Where a painted widget's paint reaches, in pixels of its container: an
// auto-size label's text may reach past the box of the layout.
Box reach(Canvas& c, const model::Widget& w);

// A label's laid-out lines alone, unclipped, in a font and colour.
void paintLabelText(Canvas& c, const LabelLayout& text, const model::Font& f, model::Color color);

} // namespace paint
