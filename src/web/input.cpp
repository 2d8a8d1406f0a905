#include "web/input.h"

namespace webui {

Input::Input(game::FrontDoor& door, const std::function<ClientView*(const model::Window&)>& viewOf) : door_(door) {
    door_.onFocusMoved([viewOf](const model::Window& win, model::Widget* to) {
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
