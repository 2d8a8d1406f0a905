#pragma once
// One game with its window model and timers, driven in virtual time, with
// services that do nothing: what the benchmarks measure is the rules alone.
#include "game/game.h"
#include "model/form1.h"
#include <filesystem>
#include <string>

namespace bench {

struct SilentSound : game::SoundService {
    void PlaySound(game::Cue) override {}
    void Beep() override {}
};

struct AnsweredBox : game::MessageBoxService {
    void show(const std::string&, const std::string&) override {}
};

// A folder of its own for the score file, removed afterwards.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};

// Records high enough that no game sets one, so nothing is written.
inline const std::string UnbeatenRecords = " 99999  99999  99999 \r\n";

struct World {
    ScratchDir dir;
    model::Form1 form;
    game::Scheduler timers;
    records::ScoreFile scoreFile{dir.path};
    SilentSound sound;
    AnsweredBox box;
    game::Game game{form, timers, game::Services{.sound = sound, .box = box, .scoreFile = scoreFile}};
    game::GameState& s = game.s;

    // Writes the score file (nothing: none) before the Load event.
    explicit World(const std::string& scoreFileLine = "");

    // A click in the middle of a widget, through the window's hit-test, as the view sends it.
    void clickOn(const model::Widget& w);
    // START in the given mode, then the countdown runs out: the clock and the monster run.
    void startAndPlay(int option = 2);
    int shownMonster() const;
    // Waits in virtual time for the monster, then strikes it.
    bool strikeNext(game::Millis limit);
    // The monster at hole i as a spawn tick leaves it, with stamina, charge and
    // combo topped up so that repeated strikes never clear the stage nor fill the gauge.
    void showMonster(int i);
    // Strikes every monster until the title screen returns; returns the score.
    long long playPerfectGame(int option);
};

} // namespace bench
