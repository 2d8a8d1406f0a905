#include "game/assembly.h"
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
        phase_ = now;
        platform_.phaseChanged(now);
    }
}

void Assembly::ArmedBox::show(const std::string& text, const std::string& title) {
    run_.platform_.wakeAt(run_.door.nextWake());
    run_.platform_.box.show(text, title);
}

} // namespace game
