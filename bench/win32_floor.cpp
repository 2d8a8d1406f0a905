// The cheapest Win32 window like ours, the floor windows_measure.sh holds the
// game against: a fixed 414 x 330 client under a menu bar with END and
// バージョン情報, one label, no system menu.
#include <windows.h>

namespace {
LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_CLOSE || (m == WM_COMMAND && LOWORD(wp) == 1)) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(h, m, wp, lp);
}
} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = L"Floor";
    ::RegisterClassW(&wc);
    HMENU menu = ::CreateMenu();
    ::AppendMenuW(menu, MF_STRING, 1, L"END");
    ::AppendMenuW(menu, MF_STRING, 2, L"バージョン情報");
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION;
    RECT r{0, 0, 414, 330};
    ::AdjustWindowRect(&r, style, TRUE);
    HWND w = ::CreateWindowW(L"Floor", L"floor", style, CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left,
                             r.bottom - r.top, nullptr, menu, instance, nullptr);
    ::CreateWindowW(L"STATIC", L"GORVANTE KELDRO", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, w, nullptr, instance,
                    nullptr);
    ::ShowWindow(w, SW_SHOW);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
