#pragma once
#include "game/front_door.h"
#include "game/game.h"
#include "model/form1.h"
#include "records/score_file.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

// What a platform gives the game: its speaker, its message box, its windows,
// its clock and its event loop, and where the records live.
struct Platform {
    SoundService& sound;
    MessageBoxService& box;
    WindowHost* windows = nullptr; // none: no small window is shown
    std::filesystem::path recordsFolder;
    // A monotonic clock in milliseconds.
    std::function<Millis()> clock;
    // Arms the clock's one wake-up for that moment on the clock's scale, or
    // none; the wake-up calls the door's tick(). Called once after each input.
    std::function<void(std::optional<Millis>)> wakeAt = [](std::optional<Millis>) {};
    // Leaves the event loop.
    std::function<void()> quit = [] {};
    // Called on the score file's thread: runs the work on the game's thread
    // soon, inside any modal loop too. None where the platform's own
    // write-back brings the news.
    std::function<void(std::function<void()>)> post;
    // Where the platform keeps saves by a write-back of its own (the
    // browser's storage): starts one after each save, whose outcome the
    // platform hands to the door's fileStored(). None: the folder is the disk.
    std::function<bool()> keepFilesBy;
    // What the game has to say once no box can show it any more.
    std::function<void(const std::string&)> report = [](const std::string&) {};
    // After each input, once the game has moved: what the front-end shows of it.
    std::function<void()> afterInput = [] {};
    // The game moved to another phase.
    std::function<void(Phase)> phaseChanged = [](Phase) {};
};

// One run of the game, built the same way for every front-end: the windows'
// models, the timers, the score file, the rules and the door every input goes
// through. The front-end builds its platform pieces, then this, then shows
// the main window.
class Assembly {
public:
    explicit Assembly(Platform platform);
    Assembly(const Assembly&) = delete;
    Assembly& operator=(const Assembly&) = delete;

    // The Load event; whether the game goes on (a box the start-up showed may have ended it).
    bool start();

private:
    // The platform's box, with the clock armed before each one, whose wait
    // must keep the timers going, and an answer that comes once show() has
    // returned taken through the door as an input.
    class ArmedBox : public MessageBoxService {
    public:
        explicit ArmedBox(Assembly& run) : run_(run) {}
        void show(const std::string& text, const std::string& title, std::function<void()> answered) override;

    private:
        Assembly& run_;
    };
    void afterInput();

    Platform platform_;
    ArmedBox box_{*this};
    Phase phase_ = Phase::Title;

public:
    // Declared in the order they are built: the game needs the score file, the door the game.
    model::Form1 form;
    Scheduler timers;
    records::ScoreFile scoreFile;
    Game game;
    FrontDoor door;
};

} // namespace game
