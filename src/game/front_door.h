#pragma once
#include "game/game.h"
#include <functional>
#include <optional>

namespace game {

// What a key did, for the front-end to finish: whether it goes no further
// (the platform must not act on it too), and where the focus goes, if anywhere.
struct KeyOutcome {
    bool consumed = false;
    model::Widget* focus = nullptr;
};

// The menu bar's two commands.
enum class Menu { End, Version };

// The one door every input of every front-end goes through. Each call first
// brings the timers up to the clock, so the input lands at its real time, then
// hands it to the rules, and last tells the front-end that the game may have
// moved. The policies of the windows (which keys the game takes, the tab
// order, Enter and Esc, the option group's arrows, the close command) are
// decided here from the windows' rules, so no front-end decides them.
class FrontDoor {
public:
    FrontDoor(Game& game, std::function<Millis()> clock, std::function<void()> afterInput = {});

    void press(const model::Window& win, int x, int y);
    void release(const model::Window& win, int x, int y);
    // A windowed control's Click: a button pressed, an option chosen.
    void click(model::Widget& w);
    // A key pressed while `focused` (or nothing) has the focus in `win`.
    KeyOutcome key(model::Window& win, const model::Widget* focused, int keyCode, bool shift = false,
                   bool ctrl = false);
    // The platform's close command on a window.
    void close(model::Window& win);
    void menu(Menu command);
    // The clock's own wake-up: the timers brought up to now, no input.
    void tick();
    // Once, before the first input: the Load event.
    void start();
    // The score file's thread has done some work (its wake, posted to the game's thread).
    void fileWorkDone();
    // A box's answer that came after the box's show() returned: the game goes
    // on from it (the routine that opened the box resumes) as from an input.
    void answer(const std::function<void()>& answered);
    // A save the platform's own write-back keeps (Platform::keepFilesBy) has ended so.
    void fileStored(records::ScoreKeeper::Stored outcome, const std::string& why = {});
    // When the clock must next wake the game (tick()), on its own scale; none while no timer runs.
    std::optional<Millis> nextWake() const;

    // For a state report or a test: the game as it stands, to read.
    const Game& game() const { return game_; }

private:
    template <class F>
    void enter(F&& handler);
    KeyOutcome keyIn(model::Window& win, const model::Widget* focused, int keyCode, bool shift, bool ctrl);

    Game& game_;
    std::function<Millis()> clock_;
    std::function<void()> afterInput_;
};

} // namespace game
