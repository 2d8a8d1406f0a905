#pragma once
#include "paint/canvas.h"
#include <string>
#include <vector>

namespace paint {

// A label's text set as the layout's own faces set it: each line as high as
// the named face's line, the baseline where that face puts it, whichever
// substitute draws the glyphs; lines broken at the widths measured at 96 DPI.
// An auto-size label takes the size of its text.
struct LabelLayout {
    struct Line {
        std::string text;
        double x = 0, baseline = 0, width = 0;
    };
    Box box; // in pixels of the label's container
    std::vector<Line> lines;
};

LabelLayout layOut(Canvas& c, const model::WidgetSpec& label);

// The label's layout as last laid out, laid out again only when something it
// is laid out from changed (its model::LabelSource, the density, what the
// canvas measures with): a repaint asks each label where it reaches, and
// shaping text is most of what a paint costs. Valid until the next call.
const LabelLayout& laidOut(Canvas& c, const model::WidgetSpec& label);

// A paragraph broken to a width: after the last space that fits, else after
// the last character that fits, as Japanese breaks anywhere, though never
// before a closing mark or a small kana.
std::vector<std::string> brokenLines(Canvas& c, std::string_view paragraph, const model::Font& f, double width);

} // namespace paint
