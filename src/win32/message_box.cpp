/*
 * Shows a system message box while the calling thread's other windows are disabled, then reports
 * the answer.
 */
#include "win32/message_box.h"
#include "win32/text.h"
#include <vector>
#include <windows.h>

namespace win32ui {

void WinMessageBox::show(const std::string& text, const std::string& title, std::function<void()> answered) {
    HWND owner = ::GetActiveWindow();
    std::vector<HWND> disabled;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM p) {
            // Collects only windows enabled now, so one already disabled stays so afterwards.
            if (::IsWindowVisible(h) && ::IsWindowEnabled(h)) reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabled));
    for (HWND h : disabled)
        if (h != owner) ::EnableWindow(h, FALSE);
    ::MessageBoxW(owner, widen(text).c_str(), widen(title).c_str(), MB_OK | MB_SETFOREGROUND);
    for (HWND h : disabled)
        if (h != owner) ::EnableWindow(h, TRUE);
    // Runs after the windows are enabled again, so the callback finds them usable.
    answered();
}

} // namespace win32ui
