#pragma once
#include "game/front_door.h"
#include "web/client_view.h"
#include <functional>

namespace webui {

// Where the page's input meets the rules: everything goes through the game's
// front door, which decides what a key does, which window has the keys and
// where each one's focus is; this shows the focus and the button held down on
// the canvases.
class Input {
public:
    // viewOf: the canvas of a model window, or none before it is made.
    Input(game::FrontDoor& door, const std::function<ClientView*(const model::Window&)>& viewOf);

    void press(ClientView& v, int x, int y);
    void release(ClientView& v, int x, int y);
    void key(ClientView& v, int vk, bool shift, bool ctrl);
    void menu(game::Menu command) { door_.menu(command); }
    // A button or an option pressed without the pointer (a screen reader's action).
    void activate(model::Widget& w) { door_.click(w); }
    // The scheduler caught up to the clock, for the timer's wake-up.
    void tick() { door_.tick(); }
    game::FrontDoor& door() { return door_; }

private:
    game::FrontDoor& door_;
};

} // namespace webui
