#include "win32/program.h"
#include "win32/client_view.h"
#include "win32/dialog_frame.h"
#include "win32/window_class.h"
#include <cstdio>
#include <functional>
#include <memory>

namespace win32ui {
namespace {
// Window classes before the first window; the members below make windows.
bool registered = [] {
    ClientView::registerClasses();
    MainFrame::registerClasses();
    DialogFrame::registerClasses();
    return true;
}();

// Work posted for the game's thread; every message loop of the thread, a
// message box's too, hands it on.
constexpr UINT Posted = WM_APP + 1;

HWND postingWindow(WNDPROC proc) {
    constexpr const wchar_t* Class = L"GorvanteKeldroPosted";
    registerWindowClass(Class, proc);
    return ::CreateWindowExW(0, Class, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}
} // namespace

LRESULT CALLBACK Program::postedProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m != Posted) return ::DefWindowProcW(h, m, wp, lp);
    const std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lp));
    (*work)();
    return 0;
}

Program::Program(game::SoundService& sound, std::filesystem::path recordsFolder) :
    clock_([this] { door.tick(); }), posted_(postingWindow(postedProc)),
    assembly(game::Platform{
        .sound = sound,
        .box = box_,
        .windows = this,
        .recordsFolder = std::move(recordsFolder),
        .clock = [this] { return clock_.elapsed(); },
        .wakeAt = [this](std::optional<game::Millis> due) { clock_.wakeAt(due); },
        .quit = [] { ::PostQuitMessage(0); },
        .post =
            [h = posted_](std::function<void()> work) {
                auto* posted = new std::function<void()>(std::move(work));
                if (!::PostMessageW(h, Posted, 0, reinterpret_cast<LPARAM>(posted))) delete posted;
            },
        .report = [](const std::string& text) { std::fprintf(stderr, "GORVANTE KELDRO: %s\n", text.c_str()); }}),
    window(form, door) {}

Program::~Program() { ::DestroyWindow(posted_); }

void Program::form2Created(model::Window& highScore) { window.addDialog(highScore); }
void Program::form3Created(model::Window& about) { window.addDialog(about); }

bool Program::start() {
    const bool goesOn = assembly.start();
    window.show();
    return goesOn;
}

int Program::run() {
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (window.preview(msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return int(msg.wParam);
}

} // namespace win32ui
