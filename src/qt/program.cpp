#include "qt/program.h"
#include <QCoreApplication>

namespace qtui {

Program::Program(game::SoundService& sound, game::MessageBoxService* box, std::filesystem::path dir) :
    scoreFile(std::move(dir)),
    game(form, timers,
         game::Services{.sound = sound,
                        .box = box ? *box : realBox_,
                        .scoreFile = scoreFile,
                        .quit = [] { QCoreApplication::exit(0); },
                        .windowCreated = [this](model::Window& w) { window.addSmallWindow(w); }}),
    clock(timers), window(game, clock) {
    realBox_ = QtMessageBox(&window);
}

Program::~Program() = default;

void Program::start() {
    game.Load();
    window.show();
}

} // namespace qtui
