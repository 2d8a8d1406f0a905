#pragma once
#include "game/game.h"
#include "web/client_view.h"
#include <functional>

namespace webui {

// Where the page's input meets the rules: the clock caught up first, then
// the mouse, the keys and the menu handed over, with the focus they move.
class Input {
public:
    Input(game::Game& game, std::function<long long()> clock) : game_(game), clock_(std::move(clock)) {}

    void press(ClientView& v, int x, int y);
    void release(ClientView& v, int x, int y);
    void key(ClientView& v, int vk, bool shift);
    void menuEnd();
    void menuVersion();
    // The scheduler caught up to the clock, for the timer's wake-up.
    void tick();
    // A small window just shown takes the focus on its first button.
    void shown(ClientView& v);

private:
    void mainWindowKey(ClientView& v, int vk, bool shift);
    void smallWindowKey(ClientView& v, int vk);
    void click(model::Widget& w);
    game::Game& game_;
    std::function<long long()> clock_;
};

} // namespace webui
