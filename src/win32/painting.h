#pragma once
#include "model/window.h"
#include "win32/look.h"
#include <string>

namespace win32ui {

// Where a widget's paint reaches: labels whose text runs past their box included.
RECT paintedRect(HDC dc, const model::Widget& w, const Scale& s);

// The lightweight widgets of one container ("" for the window itself) in
// stacking order, bottom first, with the container's inner corner at the DC's origin.
void paintLightweight(HDC dc, const model::Window& win, const std::string& container, const Scale& s);

// A picture box: background, sunken border, picture, display list and the
// lightweight widgets inside it, with the box's corner at the DC's origin.
void paintPictureBox(HDC dc, const model::Widget& w, const Scale& s);

// The frame: an etched line round it with the caption set into the top edge.
void paintFrame(HDC dc, const model::Widget& w, const Scale& s);

} // namespace win32ui
