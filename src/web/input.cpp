#include "web/input.h"
#include "model/keys.h"

namespace webui {

void Input::press(ClientView& v, int x, int y) {
    model::Window& win = v.model();
    // A button or an option pressed takes the focus, as on the desktop.
    model::Widget* w = win.visible() ? win.hitTest(x, y) : nullptr;
    if (w && (w->kind == model::Kind::Button || w->kind == model::Kind::Option) && win.showing(*w) &&
        !win.covered(*w)) {
        v.controls.focus = w;
        if (w->kind == model::Kind::Button) v.controls.held = w;
    }
    v.update();
    door_.press(win, x, y);
}

void Input::release(ClientView& v, int x, int y) {
    v.controls.held = nullptr;
    v.update();
    door_.release(v.model(), x, y);
}

void Input::key(ClientView& v, int vk, bool shift, bool ctrl) {
    const game::KeyOutcome out = door_.key(v.model(), v.controls.focus, vk, shift, ctrl);
    if (out.focus) v.controls.focus = out.focus;
    v.update();
    // Space presses the focused button, as a desktop button does by itself.
    const model::Widget* focus = v.controls.focus;
    if (!out.consumed && vk == model::vk::Space && focus && focus->kind == model::Kind::Button &&
        v.model().showing(*focus) && !v.model().covered(*focus))
        door_.click(*v.model().find(focus->name));
}

void Input::activate(ClientView& v, model::Widget& w) {
    const model::Window& win = v.model();
    if ((w.kind != model::Kind::Button && w.kind != model::Kind::Option) || !win.visible() || !win.showing(w) ||
        win.covered(w))
        return;
    v.controls.focus = &w;
    v.update();
    // An option already chosen is not chosen again, as on the desktop.
    if (w.kind == model::Kind::Button || !w.selected) door_.click(w);
}

void Input::shown(ClientView& v) {
    if (!v.controls.focus) v.controls.focus = v.model().firstFocus();
}

} // namespace webui
