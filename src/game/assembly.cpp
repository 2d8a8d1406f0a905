/*
 * Wires one run of the game to its platform: the door is handed afterInput, which rearms the
 * wake-up and reports a phase change, while the game's boxes go through ArmedBox to the platform's
 * own.
 */
#include "game/assembly.h"
#include <memory>
#include <utility>

namespace game {

Assembly::Assembly(Platform platform) :
    platform_(std::move(platform)), scoreFile(platform_.recordsFolder), game(form, timers,
                                                                             Services{.sound = platform_.sound,
                                                                                      .box = box_,
                                                                                      .scoreFile = scoreFile,
                                                                                      .quit = platform_.quit,
                                                                                      .windows = platform_.windows,
                                                                                      .report = platform_.report}),
    door(game, platform_.clock, [this] { afterInput(); }) {
    if (platform_.keepFilesBy) game.keepFilesBy(platform_.keepFilesBy);
    // Two hops: the outer lambda runs on the score file's thread, and only the posted inner one
    // enters the door, on the game's.
    if (platform_.post) game.onFileWork([this] { platform_.post([this] { door.fileWorkDone(); }); });
}

bool Assembly::start() {
    door.start();
    return !game.ended();
}

void Assembly::afterInput() {
    platform_.wakeAt(door.nextWake());
    platform_.afterInput();
    if (const Phase now = game.phase(); now != phase_) {
        // Stored before the callback, so that an afterInput nested inside phaseChanged does not
        // report the same phase twice.
        phase_ = now;
        platform_.phaseChanged(now);
    }
}

void Assembly::ArmedBox::show(const std::string& text, const std::string& title, std::function<void()> answered) {
    run_.platform_.wakeAt(run_.door.nextWake());
    // Inside show (a blocking box, a test's) the input that opened the box goes on from the answer itself.
    const auto showing = std::make_shared<bool>(true);
    // The callback holds the flag by shared pointer because it may run after this function has
    // returned and its locals are gone.
    run_.platform_.box.show(text, title, [this, showing, answered = std::move(answered)] {
        if (*showing) answered();
        else run_.door.answer(answered);
    });
    *showing = false;
}

} // namespace game
