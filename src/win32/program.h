#pragma once
#include "game/game.h"
#include "win32/main_frame.h"
#include "win32/message_box.h"
#include "win32/real_clock.h"
#include <filesystem>

namespace win32ui {

// Everything of one run: the models, the rules, the clock and the windows,
// and the message loop that hands every key to the game first.
class Program : public game::WindowHost {
public:
    // box: the message boxes to use; null means the system's own.
    Program(game::SoundService& sound, std::filesystem::path dir = ".", game::MessageBoxService* box = nullptr);
    ~Program() override;

    // The Load event, the main window shown, then messages until the game ends.
    int run();

    void form2Created(model::Window& highScore) override;
    void form3Created(model::Window& about) override;

    // Declared in the order they are built: the game needs the box, the window needs the game.
    model::Form1 form;
    game::Scheduler timers;
    records::ScoreFile scoreFile;

private:
    WinMessageBox box_;

public:
    game::Game game;
    RealClock clock;
    MainFrame window;
};

} // namespace win32ui
