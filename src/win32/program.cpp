/*
 * Ties one run of the game to Win32: the constructor hands the game's assembly its services as
 * callbacks, start() loads the game and shows the main window, and run() pumps messages until the
 * quit callback posts WM_QUIT.
 */
#include "win32/program.h"
#include "win32/client_view.h"
#include "win32/dialog_frame.h"
#include <cstdio>

namespace win32ui {
namespace {
// Window classes before the first window; the members below make windows.
bool registered = [] {
    ClientView::registerClasses();
    MainFrame::registerClasses();
    DialogFrame::registerClasses();
    return true;
}();
} // namespace

// The clock's callback names door, which is bound after clock_; it runs only from a dispatched
// message, by which time the members stand.
Program::Program(game::SoundService& sound, std::filesystem::path recordsFolder, game::MessageBoxService* box) :
    clock_([this] { door.tick(); }),
    assembly(game::Platform{
        .sound = sound,
        .box = box ? *box : box_,
        .windows = this,
        .recordsFolder = std::move(recordsFolder),
        .clock = [this] { return clock_.elapsed(); },
        .wakeAt = [this](std::optional<game::Millis> due) { clock_.wakeAt(due); },
        .quit = [] { ::PostQuitMessage(0); },
        .post = [this](std::function<void()> work) { clock_.post(std::move(work)); },
        .report = [](const std::string& text) { std::fprintf(stderr, "GORVANTE KELDRO: %s\n", text.c_str()); }}),
    window(form, door) {}

Program::~Program() = default;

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
        // A message that preview() takes is neither translated nor dispatched here.
        if (window.preview(msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // For WM_QUIT, wParam is the status given to PostQuitMessage.
    return int(msg.wParam);
}

} // namespace win32ui
