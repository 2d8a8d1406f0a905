#pragma once
#include "game/game.h"
#include "ui/qt/clock.h"
#include "ui/qt/main_window.h"
#include "ui/qt/message_box.h"
#include <filesystem>
#include <memory>

namespace ui::qt {

// Everything of one run but the application object: the models, the rules,
// the clock and the windows. The program and the window tests build it the same way.
class Program {
public:
    // box: the message boxes to use; null means real modal boxes.
    Program(SoundService& sound, MessageBoxService* box = nullptr, std::filesystem::path dir = ".");
    ~Program();

    // The Load event, then the main window is shown.
    void start();

    // Declared in the order they are built: the game needs the box, the window needs the game.
    ui::Form1 form;
    game::Scheduler timers;
    records::ScoreFile scoreFile;

private:
    QtMessageBox realBox_{nullptr};  // given its parent once the window exists

public:
    game::Game game;
    Clock clock;
    MainWindow window;
};

} // namespace ui::qt
