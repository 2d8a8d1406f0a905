#pragma once
#include <string>
#include <windows.h>

namespace win32ui {

// A picture of the game's resources stretched once to the size it is shown
// at; the 2x drawing is taken from 150 % up. Kept for the whole run.
HBITMAP fittedPicture(const std::string& name, int width, int height, double scale);

// A picture at its own size, for a picture box's picture: the 2x drawing from
// 150 % up where there is one, and how many of its pixels make one at 96 DPI.
struct Picture {
    HBITMAP bitmap = nullptr;
    int density = 1;
};
Picture picture(const std::string& name, double scale);

} // namespace win32ui
