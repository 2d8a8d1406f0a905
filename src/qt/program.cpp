#include "qt/program.h"
#include <QCoreApplication>

namespace qtui {

Program::Program(game::SoundService& sound, game::MessageBoxService* box, std::filesystem::path dir) :
    scoreFile(std::move(dir)), game(form, timers,
                                    game::Services{.sound = sound,
                                                   .box = box ? *box : realBox_,
                                                   .scoreFile = scoreFile,
                                                   .quit = [] { QCoreApplication::exit(0); },
                                                   .windows = this}),
    clock(timers), window(game, clock) {
    realBox_.afterEachAnswer([this] { clock.sync(); });
}

Program::~Program() = default;

void Program::form2Created(model::Window& highScore) { window.addDialog(highScore); }
void Program::form3Created(model::Window& about) { window.addDialog(about); }

void Program::start() {
    game.Load();
    window.show();
}

} // namespace qtui
