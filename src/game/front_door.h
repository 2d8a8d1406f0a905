#pragma once
#include "game/game.h"
#include <functional>
#include <map>
#include <optional>
#include <vector>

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
// order, Enter, Esc and Space, the option group's arrows, the close command,
// which window has the keys and where each window's focus is) are decided here
// from the windows' rules, so no front-end decides them.
class FrontDoor {
public:
    // The window and the widget that now has its focus (none: the window itself).
    using FocusMoved = std::function<void(model::Window&, model::Widget*)>;

    FrontDoor(Game& game, std::function<Millis()> clock, std::function<void()> afterInput = {});

    // The left button on a window's client area; a button or an option under it takes the focus.
    void press(const model::Window& win, int x, int y);
    void release(const model::Window& win, int x, int y);
    // A control's own Click (a button pressed, an option chosen, by the pointer or a
    // screen reader): it takes the focus, and an option already chosen is not chosen again.
    void click(model::Widget& w);
    // A key pressed in `win`, to the widget the door gives its focus.
    KeyOutcome key(model::Window& win, int keyCode, bool shift = false, bool ctrl = false);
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

    // The window the keys go to.
    model::Window* active() const { return active_; }
    // The widget of a window that has its focus, or none (the window keeps it itself).
    // A window never shown yet has it on its first stop.
    model::Widget* focus(const model::Window& win) const;
    // The platform made a window the active one (the window manager, the player's
    // choice): its focus is given back to the front-end.
    void activate(const model::Window& win);
    // The platform moved the focus itself, onto a widget the player pressed.
    void focusOn(model::Widget& w);
    // Told of every focus the door moves, once per window after each input, and on
    // activation: the front-end moves its real control's focus there.
    void onFocusMoved(FocusMoved moved) { moved_ = std::move(moved); }
    // After the timers ran outside the door (a wake-up handed straight to the
    // scheduler): the focus off what no longer shows, a window shown taking the keys.
    void settle();

    // For a state report or a test: the game as it stands, to read.
    const Game& game() const { return game_; }

private:
    struct Record {
        model::Widget* focus = nullptr;
        unsigned showings = 0;
    };
    template <class F>
    void enter(F&& handler);
    KeyOutcome keyIn(model::Window& win, int keyCode, bool shift, bool ctrl);
    void keep();
    std::vector<model::Window*> windows() const;
    model::Window* windowOf(const model::Window& win) const;
    // A button or an option the player can see, in a window that shows.
    static bool pressable(const model::Widget& w);
    void moveFocus(model::Window& win, model::Widget* to);
    void tellMoved();

    Game& game_;
    std::function<Millis()> clock_;
    std::function<void()> afterInput_;
    FocusMoved moved_;
    std::map<const model::Window*, Record> records_;
    std::vector<model::Window*> movedSince_;
    model::Window* active_;
};

} // namespace game
