// A process that links no sound library, to watch the player load one: it prepares the
// player, asks for the device, plays the strike, then the file given (if one is), and after
// each step prints which of libpulse and SDL are mapped ("prepared pulse=0 sdl=0",
// "started ...", "played ...", "converted ... queued=1") and whether the device is open, and
// after the file whether anything of it is queued. Run from the game's folder, on the server
// PULSE_SERVER names.
#include "audio/sdl_player.h"
#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool mapped(const char* library) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(library) != std::string::npos) return true;
    return false;
}

void say(const char* step, const audio::SdlPlayer& sound) {
    std::printf("%s pulse=%d sdl=%d open=%d\n", step, mapped("/libpulse.so"), mapped("/libSDL2"), sound.open());
}

} // namespace

int main(int argc, char** argv) {
    audio::SdlPlayer sound([] {});
    sound.prepare();
    sound.settle();
    say("prepared", sound);
    sound.start();
    sound.settle();
    say("started", sound);
    sound.PlaySound(game::Cue::Strike);
    sound.settle();
    say("played", sound);
    if (argc < 2) return 0;
    sound.hold(true);
    sound.playFile(argv[1]);
    sound.settle();
    say("converted", sound);
    std::printf("queued=%d\n", sound.queuedBytes() > 0);
    sound.hold(false);
}
