#include "win32/program.h"
#include "win32/client_view.h"
#include "win32/dialog_frame.h"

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

Program::Program(game::SoundService& sound, std::filesystem::path dir, game::MessageBoxService* box) :
    scoreFile(std::move(dir)), game(form, timers,
                                    game::Services{.sound = sound,
                                                   .box = box ? *box : box_,
                                                   .scoreFile = scoreFile,
                                                   .quit = [] { ::PostQuitMessage(0); },
                                                   .windows = this}),
    clock(timers), window(game, clock) {}

Program::~Program() = default;

void Program::form2Created(model::Window& highScore) { window.addDialog(highScore); }
void Program::form3Created(model::Window& about) { window.addDialog(about); }

int Program::run() {
    game.Load();
    window.show();
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (window.preview(msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return int(msg.wParam);
}

} // namespace win32ui
