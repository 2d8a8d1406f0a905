#pragma once
#include "model/widget.h"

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

} // namespace model
