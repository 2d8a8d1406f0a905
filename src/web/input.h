#pragma once
#include "game/front_door.h"
#include "web/client_view.h"

namespace webui {

// Where the page's input meets the rules: everything goes through the game's
// front door, which decides what a key does and where the focus goes; this
// keeps the focus and the button held down, which the canvas shows.
class Input {
public:
    explicit Input(game::FrontDoor& door) : door_(door) {}

    void press(ClientView& v, int x, int y);
    void release(ClientView& v, int x, int y);
    void key(ClientView& v, int vk, bool shift, bool ctrl);
    void menu(game::Menu command) { door_.menu(command); }
    // A button or an option pressed without the pointer (a screen reader's action).
    void activate(ClientView& v, model::Widget& w);
    // The scheduler caught up to the clock, for the timer's wake-up.
    void tick() { door_.tick(); }
    // A window just shown takes the focus on its first stop.
    void shown(ClientView& v);

private:
    game::FrontDoor& door_;
};

} // namespace webui
