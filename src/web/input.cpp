#include "web/input.h"
#include "web/key_map.h"
#include <algorithm>
#include <array>
#include <vector>

namespace webui {
namespace {

// The main window's tab order.
constexpr std::array<const char*, 13> TabOrder{"St",      "Hp",       "Option1",  "Option2", "Option3",
                                               "Spg",     "Command2", "Command3", "Command1", "Picture1",
                                               "Boad",    "Clip",     "Atack"};

bool focusable(const model::Window& win, const model::Widget& w) {
    // The option group is one stop, entered at its selected option.
    return win.showing(w) && (w.kind != model::Kind::Option || w.selected);
}

model::Widget* nextFocus(const model::Window& win, const model::Widget* from, bool back) {
    std::vector<model::Widget*> stops;
    for (const char* name : TabOrder)
        if (model::Widget* w = win.find(name); w && focusable(win, *w)) stops.push_back(w);
    if (stops.empty()) return nullptr;
    auto at = std::find(stops.begin(), stops.end(), from);
    if (at == stops.end()) return stops.front();
    const auto i = static_cast<std::size_t>(at - stops.begin());
    return stops[(i + (back ? stops.size() - 1 : 1)) % stops.size()];
}

constexpr int Tab = 9, Enter = 13, Esc = 27, Space = 32;

} // namespace

void Input::tick() { game_.timers().catchUpTo(clock_()); }

void Input::press(ClientView& v, int x, int y) {
    tick();
    model::Window& win = v.model();
    game_.press(win, x, y);
    model::Widget* w = win.visible() ? win.hitTest(x, y) : nullptr;
    if (w && (w->kind == model::Kind::Button || w->kind == model::Kind::Option)) {
        v.controls.focus = w;
        if (w->kind == model::Kind::Button) v.controls.held = w;
    }
    v.update();
}

void Input::release(ClientView& v, int x, int y) {
    tick();
    v.controls.held = nullptr;
    v.update();
    game_.release(v.model(), x, y);
}

void Input::click(model::Widget& w) {
    tick();
    game_.click(w);
}

void Input::key(ClientView& v, int vk, bool shift) {
    if (&v.model() == &game_.form()) mainWindowKey(v, vk, shift);
    else smallWindowKey(v, vk);
    v.update();
}

// The game sees each key first. During a game its keys go no further, so an
// arrow never moves the focus or the mode behind the panel.
void Input::mainWindowKey(ClientView& v, int vk, bool shift) {
    tick();
    game_.KeyDown(vk);
    const game::Phase phase = game_.phase();
    if (isGameKey(vk) && phase != game::Phase::Title && phase != game::Phase::HighScoreShown) return;
    model::Window& win = v.model();
    model::Widget* focus = const_cast<model::Widget*>(v.controls.focus);
    if (focus && !focusable(win, *focus)) focus = nullptr;
    if (vk == Tab) {
        v.controls.focus = nextFocus(win, focus, shift);
        return;
    }
    if (!focus) return;
    if (focus->kind == model::Kind::Button && (vk == Enter || vk == Space)) return click(*focus);
    if (focus->kind == model::Kind::Option && vk >= 37 && vk <= 40) {
        // The arrows move the choice within the group, as the desktop's option buttons do.
        std::vector<model::Widget*> group;
        for (const char* name : {"Option1", "Option2", "Option3"})
            if (model::Widget* o = win.find(name); o && win.showing(*o)) group.push_back(o);
        const auto at = std::find(group.begin(), group.end(), focus);
        if (at == group.end()) return;
        const auto i = static_cast<std::size_t>(at - group.begin());
        model::Widget* next = group[(i + (vk == 37 || vk == 38 ? group.size() - 1 : 1)) % group.size()];
        v.controls.focus = next;
        click(*next);
    }
}

// Enter presses the button that has the focus, else the default one; Esc the cancel one.
void Input::smallWindowKey(ClientView& v, int vk) {
    const model::Widget* focus = v.controls.focus;
    for (int pass : {0, 1}) {
        for (const auto& w : v.model().widgets()) {
            if (w->kind != model::Kind::Button) continue;
            const bool focused = w.get() == focus;
            if ((pass == 0 && (vk == Enter || vk == Space) && focused) ||
                (pass == 1 && ((vk == Enter && w->isDefault) || (vk == Esc && w->isCancel))))
                return click(*w);
        }
    }
}

void Input::shown(ClientView& v) {
    if (v.controls.focus) return;
    for (const auto& w : v.model().widgets())
        if (w->kind == model::Kind::Button) {
            v.controls.focus = w.get();
            return;
        }
}

void Input::menuEnd() {
    tick();
    game_.ENd_Click();
}

void Input::menuVersion() {
    tick();
    game_.Vol_Click();
}

} // namespace webui
