#pragma once
#include "game/game.h"
#include "qt/main_frame.h"
#include "qt/message_box.h"
#include "qt/real_clock.h"
#include <filesystem>
#include <memory>

namespace qtui {

// Everything of one run but the application object: the models, the rules,
// the clock and the windows. The program and the window tests build it the same way.
class Program : public game::WindowHost {
public:
    // box: the message boxes to use; null means real modal boxes.
    Program(game::SoundService& sound, game::MessageBoxService* box = nullptr, std::filesystem::path dir = ".");
    ~Program() override;

    // The Load event, then the main window is shown.
    void start();

    void form2Created(model::Window& highScore) override;
    void form3Created(model::Window& about) override;

    // Declared in the order they are built: the game needs the box, the window needs the game.
    model::Form1 form;
    game::Scheduler timers;
    records::ScoreFile scoreFile;

private:
    QtMessageBox realBox_;

public:
    game::Game game;
    RealClock clock;
    MainFrame window;
};

} // namespace qtui
