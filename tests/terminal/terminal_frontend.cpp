// The smallest complete front-end: the game in a terminal. A line is an input:
// s is START, 1 to 9 strikes that hole, q is END; the panel prints after each.
#include "game/assembly.h"
#include <chrono>
#include <cstdio>
#include <iostream>
#include <poll.h>

// The speaker and the message box.
struct Terminal : game::SoundService, game::MessageBoxService {
    void PlaySound(game::Cue) override {}
    void Beep() override { std::fputs("\a", stdout); }
    void show(const std::string& text, const std::string&, std::function<void()> answered) override {
        std::printf("[%s]\n", text.c_str());
        answered(); // OK at once: the game goes on
    }
};

int main() {
    Terminal terminal;
    bool running = true;
    const auto t0 = std::chrono::steady_clock::now();
    const auto now = [&] {
        return game::Millis((std::chrono::steady_clock::now() - t0) / std::chrono::milliseconds(1));
    };
    game::Assembly run({.sound = terminal,
                        .box = terminal,
                        .recordsFolder = ".",
                        .clock = now,
                        .quit = [&] { running = false; },
                        .report = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }});
    running = run.start();
    for (std::string line; running;) {
        const std::optional<game::Millis> due = run.door.nextWake();
        pollfd in{.fd = 0, .events = POLLIN, .revents = 0};
        if (std::cin.rdbuf()->in_avail() == 0 &&
            ::poll(&in, 1, due ? int(std::max<game::Millis>(0, *due - now())) : -1) == 0) {
            run.door.tick(); // the clock's wake-up
            continue;
        }
        if (!std::getline(std::cin, line) || line == "q") run.door.menu(game::Menu::End);
        else if (line == "s") run.door.click(run.form.Command3);
        else if (line.size() == 1 && line[0] >= '1' && line[0] <= '9') {
            const model::Rect r = run.form.absolute(*run.form.Hole[line[0] - '1']);
            run.door.press(run.form, r.left + r.width / 2, r.top + r.height / 2);
            run.door.release(run.form, r.left + r.width / 2, r.top + r.height / 2);
        }
        std::string holes;
        for (const model::Widget* e : run.form.E) holes += e->visible ? 'M' : '.';
        std::printf("score %s  time %s  holes %s\n", run.form.Sco.caption.c_str(), run.form.Nokori.caption.c_str(),
                    holes.c_str());
    }
}
