// gk-cue-first: the game's first cue in a process of its own, which maps the libraries the
// game maps before its first input (Qt's; libpulse shares many of its own with them) and no
// sound library until asked: gk-cue-latency first runs it and records what the sink plays. It readies the player's
// thread and says "ready"; at "go" on its input it prints the steady clock (shared by every process of the machine) in
// nanoseconds, asks for the device and the strike at once, as a first input that sounds a cue asks for them, and leaves
// once the cue has played.
#include "audio/sdl_player.h"
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

int main() {
    // Keeps Qt's libraries mapped, as in the game.
    if (QWidget::staticMetaObject.className() == nullptr || ::chdir(GK_SOURCE_DIR) != 0) return 1;
    audio::SdlPlayer sound([] {});
    sound.prepare();
    sound.settle();
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8] = {};
    if (!std::fgets(go, sizeof go, stdin) || std::string(go) != "go\n") return 1;
    const auto t0 = std::chrono::steady_clock::now();
    sound.start();
    sound.PlaySound(game::Cue::Strike);
    std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(t0.time_since_epoch()).count()));
    std::fflush(stdout);
    sound.settle();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}
