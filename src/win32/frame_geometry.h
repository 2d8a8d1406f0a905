#pragma once
#include <windows.h>

namespace win32ui {

// The outer rectangle of a window whose client area is `client` at `dpi`,
// centred on the work area of the monitor it is on.
RECT centredFrame(HWND h, SIZE client, int dpi);

} // namespace win32ui
