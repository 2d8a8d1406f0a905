#pragma once
#include <windows.h>

namespace win32ui {

// Registers one window class of ours: the arrow pointer, the icon resource of
// that name if any, the background brush if any.
void registerWindowClass(const wchar_t* name, WNDPROC proc, const wchar_t* icon = nullptr, HBRUSH back = nullptr);

} // namespace win32ui
