#pragma once
#include "game/assembly.h"
#include "qt/main_frame.h"
#include "qt/message_box.h"
#include "qt/real_clock.h"
#include <filesystem>
#include <functional>

namespace qtui {

// Everything of one run but the application object: Qt's pieces of the
// platform, the game's assembly on them, and the windows. The program and the
// window tests build it the same way.
class Program : public game::WindowHost {
public:
    // box: the message boxes to use; null means real modal boxes.
    Program(
        game::SoundService& sound, game::MessageBoxService* box, std::filesystem::path recordsFolder,
        std::function<void(game::Phase)> phaseChanged = [](game::Phase) {});
    ~Program() override;

    // The Load event, then the main window is shown; whether the game goes on
    // (a box the start-up showed may have ended it).
    bool start();

    void form2Created(model::Window& highScore) override;
    void form3Created(model::Window& about) override;

private:
    QtMessageBox realBox_;
    RealClock clock_;

public:
    game::Assembly run;
    model::Form1& form = run.form;
    game::Scheduler& timers = run.timers;
    game::Game& game = run.game;
    game::FrontDoor& door = run.door;
    MainFrame window;
};

} // namespace qtui
