#include "app/win32_records_folder.h"
#include "win32/look.h"
#include "win32/program.h"
#include "win32/sound.h"
#include "win32/window_class.h"
#include <cstdio>
#include <windows.h>

namespace {

// The score file's thread posts to this window when some of its work is done;
// every message loop of the game's thread, a message box's too, hands it on.
constexpr UINT FileWorkDone = WM_APP + 1;

LRESULT CALLBACK fileWorkProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == FileWorkDone) {
        if (auto* game = reinterpret_cast<game::Game*>(::GetWindowLongPtrW(h, GWLP_USERDATA))) game->fileWorkDone();
        return 0;
    }
    return ::DefWindowProcW(h, m, wp, lp);
}

HWND fileWorkWindow(game::Game& game) {
    constexpr const wchar_t* Class = L"GorvanteKeldroFileWork";
    win32ui::registerWindowClass(Class, fileWorkProc);
    const HWND h =
        ::CreateWindowExW(0, Class, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&game));
    return h;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    win32ui::registerFonts();
    win32ui::WinSound sound;
    win32ui::Program program(sound, recordsFolder());
    const HWND news = fileWorkWindow(program.game);
    program.game.onFileWork([news] { ::PostMessageW(news, FileWorkDone, 0, 0); });
    const int status = program.run();
    // The game has ended and its last save has been waited for: nothing is left that taking
    // the windows, the sound and the threads down one by one would keep, and under Wine that
    // took twice the floor's whole exit. The process goes at once.
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), UINT(status));
    return status;
}
