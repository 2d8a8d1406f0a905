/*
 * Wires the game's assembly to Qt: the clock drives the door's ticks, and the platform's callbacks
 * lead back to the clock, the window and the event loop. The game's news of a created form becomes
 * a dialog of the main window.
 */
#include "qt/program.h"
#include <QCoreApplication>
#include <cstdio>

namespace qtui {

// Members are built in declared order, so clock_ stands before run; door and window come after
// run, and callbacks using them must not fire while it is being built.
Program::Program(game::SoundService& sound, game::MessageBoxService* box, std::filesystem::path recordsFolder,
                 std::function<void(game::Phase)> phaseChanged) :
    clock_([this] { door.tick(); }),
    run(game::Platform{
        .sound = sound,
        .box = box ? *box : realBox_,
        .windows = this,
        .recordsFolder = std::move(recordsFolder),
        .clock = [this] { return clock_.elapsed(); },
        .wakeAt = [this](std::optional<game::Millis> due) { clock_.wakeAt(due); },
        .quit = [] { QCoreApplication::exit(0); },
        // Queued on the clock, so news still queued when the run goes down goes with it.
        .post = [this](std::function<void()> work) { QMetaObject::invokeMethod(&clock_, std::move(work)); },
        .report = [](const std::string& text) { std::fprintf(stderr, "GORVANTE KELDRO: %s\n", text.c_str()); },
        .afterInput = [this] { window.afterInput(); },
        .phaseChanged = std::move(phaseChanged)}),
    window(form, door) {}

Program::~Program() = default;

void Program::form2Created(model::Window& highScore) { window.addDialog(highScore); }
void Program::form3Created(model::Window& about) { window.addDialog(about); }

bool Program::start() {
    const bool goesOn = run.start();
    window.show();
    return goesOn;
}

} // namespace qtui
