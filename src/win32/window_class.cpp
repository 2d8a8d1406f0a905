/*
 * Fills a window class record from the arguments and registers it for the running module; a second
 * call with the same name leaves the first registration in force.
 */
#include "win32/window_class.h"

namespace win32ui {

void registerWindowClass(const wchar_t* name, WNDPROC proc, const wchar_t* icon, HBRUSH back) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    if (icon) wc.hIcon = static_cast<HICON>(::LoadImageW(wc.hInstance, icon, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    wc.hbrBackground = back;
    wc.lpszClassName = name;
    ::RegisterClassExW(&wc);
}

} // namespace win32ui
