#pragma once
#include "model/widget.h"
#include <string>

namespace webui {

// 15 twips to a CSS pixel; the canvas's pixel ratio does the rest, so a 2x
// display gets a crisp game, not a stretched one.
constexpr double TwipsPerPixel = 15.0;
inline double px(double twips) { return twips / TwipsPerPixel; }

// 0xRRGGBB; the platform colours are the classic desktop's.
int rgb(const model::Color& c);

// The CSS font a model font is drawn with: the face the page ships in place
// of the one the layout names, at the size that keeps its text in the layout's boxes.
std::string cssFont(const model::Font& f);

} // namespace webui
