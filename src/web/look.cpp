/*
 * Turns the model's colours and fonts into the forms the page's drawing functions take.
 */
#include "web/look.h"
#include "model/face_metrics.h"
#include "web/fonts.h"
#include "web/state_report.h"
#include <algorithm>
#include <cmath>

namespace webui {

int rgb(const model::Color& c) {
    switch (c.sys) {
    case model::SysColor::ButtonFace: return 0xf0f0f0;
    case model::SysColor::ButtonText: return 0x000000;
    case model::SysColor::None: break;
    }
    // Red 255, green 128, blue 0 gives 0xff8000; a component above 255 would spill into its
    // neighbour.
    return (c.r << 16) | (c.g << 8) | c.b;
}

std::string cssFont(const model::Font& f) {
    // The substitute's scale applies before rounding: 20 pixels at 0.93 is 18.6, so 19px, and
    // never below 1px.
    const WebFace face = webFace(f);
    // Whole pixels, as the desktop builds size their fonts.
    return std::string(f.italic ? "italic " : "") + (f.bold ? "bold " : "") +
           number(std::max(1.0, std::round(model::pixels(f) * face.scale))) + "px \"" + face.family + "\", sans-serif";
}

} // namespace webui
