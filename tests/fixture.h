#pragma once
// A whole game in virtual time: the window model, the nine timers, the rules,
// and services that record what they were asked, in order.
#include "game/game.h"
#include "model/form1.h"
#include "model/picture_box.h"
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

struct RecordingSound : game::SoundService {
    std::vector<std::string> played;
    int beeps = 0;
    void PlaySound(game::Cue cue) override { played.emplace_back(game::cueFile(cue)); }
    void Beep() override { ++beeps; }
};

// A modal box answered at once, or after `whileOpen` ran (time passing behind it).
struct RecordingBox : game::MessageBoxService {
    std::vector<std::pair<std::string, std::string>> shown; // text, title
    std::function<void()> whileOpen;
    void show(const std::string& text, const std::string& title) override {
        shown.emplace_back(text, title);
        if (whileOpen) whileOpen();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& [text, title] : shown) t.push_back(text);
        return t;
    }
};

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static int n = 0;
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("gk-test-" + std::to_string(rd()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const { return std::filesystem::exists(path / name); }
};

struct World {
    TempDir dir;
    model::Form1 form;
    game::Scheduler timers;
    records::ScoreFile scoreFile{dir.path};
    RecordingSound sound;
    RecordingBox box;
    bool quit = false;
    game::Game game{form, timers, game::Services{.sound = sound, .box = box, .scoreFile = scoreFile, .quit = [this] {
                                                     quit = true;
                                                 }}};
    game::GameState& s = game.s;

    // Writes a score file before the Load event; nothing written means no file.
    explicit World(const std::string& scoreFileBytes = "", bool load = true) {
        if (!scoreFileBytes.empty()) dir.write("GORVANTE.dat", scoreFileBytes);
        if (load) game.Load();
    }

    void advance(game::Millis ms) { timers.advance(ms); }
    game::Timer& timer(int n) { return timers.timer(n); }
    // A click in the middle of a widget, through the window's hit-test.
    void clickOn(const model::Widget& w) {
        const model::Rect r = form.absolute(w);
        game.click(r.left + r.width / 2, r.top + r.height / 2);
    }
    void start(int option = 2) {
        if (option == 1) form.Option1.select();
        if (option == 2) form.Option2.select();
        if (option == 3) form.Option3.select();
        clickOn(form.Command3);
    }
    // Runs the countdown out: play begins 4 s after START.
    void startAndPlay(int option = 2) {
        start(option);
        advance(4000);
    }
    int shownMonster() const {
        for (int i = 0; i < 9; ++i)
            if (form.E[i]->visible) return i;
        return -1;
    }
    // Waits (in virtual time) for the monster, then strikes it.
    bool strikeNext(game::Millis limit = 5000) {
        for (game::Millis waited = 0; shownMonster() < 0 && waited < limit; waited += 10) advance(10);
        const int i = shownMonster();
        if (i < 0) return false;
        clickOn(*form.E[i]);
        return true;
    }
    int emptyHole() const {
        for (int i = 0; i < 9; ++i)
            if (!form.E[i]->visible && !form.Spic[i]->visible) return i;
        return -1;
    }
    std::vector<std::string> printed(const model::Widget& panel) const;
};

} // namespace fixture
