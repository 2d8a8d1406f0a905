#pragma once
#include <string>
#include <string_view>

namespace win32ui {

// The model keeps UTF-8; Win32's wide calls take UTF-16.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace win32ui
