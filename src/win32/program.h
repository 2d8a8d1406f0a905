#pragma once
#include "game/assembly.h"
#include "win32/main_frame.h"
#include "win32/message_box.h"
#include "win32/real_clock.h"
#include <filesystem>

namespace win32ui {

// Everything of one run: Win32's pieces of the platform, the game's assembly
// on them, the windows, and the message loop that hands every key to the game first.
class Program : public game::WindowHost {
public:
    // box: the message boxes to use; null means the system's own.
    Program(game::SoundService& sound, std::filesystem::path recordsFolder, game::MessageBoxService* box = nullptr);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The Load event, then the main window is shown; whether the game goes on.
    bool start();
    // Messages until the game ends; the status it ends with.
    int run();

    void form2Created(model::Window& highScore) override;
    void form3Created(model::Window& about) override;

private:
    WinMessageBox box_;
    RealClock clock_;

public:
    game::Assembly assembly;
    model::Form1& form = assembly.form;
    game::Scheduler& timers = assembly.timers;
    game::Game& game = assembly.game;
    game::FrontDoor& door = assembly.door;
    MainFrame window;
};

} // namespace win32ui
