/*
 * Grows a client size by the window's own borders, caption and menu, then centres the result.
 */
#include "win32/frame_geometry.h"

namespace win32ui {

RECT centredFrame(HWND h, SIZE client, int dpi) {
    RECT r{0, 0, client.cx, client.cy};
    const DWORD style = DWORD(::GetWindowLongW(h, GWL_STYLE)), ex = DWORD(::GetWindowLongW(h, GWL_EXSTYLE));
    ::AdjustWindowRectExForDpi(&r, style, ::GetMenu(h) != nullptr, ex, UINT(dpi));
    MONITORINFO mi{};
    // GetMonitorInfoW fails unless the size is set beforehand.
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoW(::MonitorFromWindow(h, MONITOR_DEFAULTTOPRIMARY), &mi);
    const RECT& work = mi.rcWork;
    const LONG w = r.right - r.left, hgt = r.bottom - r.top;
    // With a work area from 0 to 1920 and a width of 400, left is 760.
    const LONG left = work.left + (work.right - work.left - w) / 2, top = work.top + (work.bottom - work.top - hgt) / 2;
    return {left, top, left + w, top + hgt};
}

} // namespace win32ui
