#pragma once
#include "model/widget.h"
#include <span>
#include <string_view>

namespace model {

// How the faces the layout names set a line, in ems of the font's size: the
// room above the baseline and below it. The boxes of the layout were made for
// these, so a front-end drawing with a substitute face lays its lines out with
// them and keeps every text where the layout expects it.
struct LineMetrics {
    double ascent = 0, descent = 0;
    double height() const { return ascent + descent; }
};

inline LineMetrics lineMetrics(const Font& f) {
    if (f.face == "Comic Sans MS" || f.face == "Comic Sans Ms") return {1.102, 0.291};
    // The Japanese faces, and the default font, set their lines on the em square.
    return {0.88, 0.12};
}

// Points at the standard 96 dots per inch.
inline double pixels(const Font& f) { return f.points * 96.0 / 72.0; }

// How far below a text's top-left point its baseline lies, in twips: where
// the named face puts it, whichever face draws the glyphs.
inline double baselineBelowTop(const Font& f) { return lineMetrics(f).ascent * pixels(f) * 15.0; }

// A face that stands in for one the layout names where that one is missing,
// and the size scale that keeps its glyphs inside the layout's boxes.
struct Substitute {
    std::string_view family;
    double scale = 1;
};

// The stand-ins for a face the layout names, best first: a front-end takes the
// first it can find. The default font (an empty face) has the Japanese faces,
// for a platform whose own user-interface font cannot show Japanese.
std::span<const Substitute> substitutesFor(std::string_view face);

// The size scale for text drawn in `family`: a substitute's own, else 1, as
// for the faces the layout names.
double substituteScale(std::string_view family);

} // namespace model
