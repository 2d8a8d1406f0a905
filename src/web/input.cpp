#include "web/input.h"

namespace webui {

Input::Input(game::Game& game, std::function<game::Millis()> clock,
             std::function<ClientView*(const model::Window&)> viewOf) :
    door_(game, std::move(clock)) {
    door_.onFocusMoved([viewOf = std::move(viewOf)](const model::Window& win, model::Widget* to) {
        if (ClientView* v = viewOf(win)) {
            v->controls.focus = to;
            v->update();
        }
    });
}

void Input::press(ClientView& v, int x, int y) {
    door_.press(v.model(), x, y);
    // A button pressed takes the focus, and is drawn held while the pointer is down on it.
    const model::Widget* f = door_.focus(v.model());
    if (f && f->kind == model::Kind::Button && v.model().absolute(*f).contains(x, y)) v.controls.held = f;
    v.update();
}

void Input::release(ClientView& v, int x, int y) {
    v.controls.held = nullptr;
    v.update();
    door_.release(v.model(), x, y);
}

void Input::key(ClientView& v, int vk, bool shift, bool ctrl) {
    door_.key(v.model(), vk, shift, ctrl);
    v.update();
}

} // namespace webui
