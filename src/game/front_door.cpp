#include "game/front_door.h"
#include <algorithm>
#include <utility>

namespace game {

FrontDoor::FrontDoor(Game& game, std::function<Millis()> clock, std::function<void()> afterInput) :
    game_(game), clock_(std::move(clock)), afterInput_(std::move(afterInput)), active_(&game.form()) {}

template <class F>
void FrontDoor::enter(F&& handler) {
    game_.timers().catchUpTo(clock_());
    keep();
    if (!game_.ended()) handler();
    settle();
    if (afterInput_) afterInput_();
}

std::vector<model::Window*> FrontDoor::windows() const {
    std::vector<model::Window*> all{&game_.form()};
    for (model::Window* w : {game_.form2(), game_.form3()})
        if (w) all.push_back(w);
    return all;
}

model::Window* FrontDoor::windowOf(const model::Window& win) const {
    for (model::Window* w : windows())
        if (w == &win) return w;
    return nullptr;
}

bool FrontDoor::pressable(const model::Widget& w) {
    const model::Window& win = w.window();
    return (w.kind == model::Kind::Button || w.kind == model::Kind::Option) && win.visible() && win.showing(w) &&
           !win.covered(w);
}

model::Widget* FrontDoor::focus(const model::Window& win) const {
    const auto it = records_.find(&win);
    return it == records_.end() ? win.firstFocus() : it->second.focus;
}

void FrontDoor::moveFocus(model::Window& win, model::Widget* to) {
    records_[&win].focus = to;
    if (std::find(movedSince_.begin(), movedSince_.end(), &win) == movedSince_.end()) movedSince_.push_back(&win);
}

void FrontDoor::tellMoved() {
    // The front-end's answer may come back here (its platform reporting the move): take the list first.
    const std::vector<model::Window*> moved = std::exchange(movedSince_, {});
    if (moved_)
        for (model::Window* win : moved) moved_(*win, focus(*win));
}

// What shows changes under the door, by the timers and by the rules: after it,
// the focus is where each window's rules say, and a window just shown (or brought
// to the front again) takes the keys with its focus where it was when it hid.
void FrontDoor::keep() {
    std::vector<model::Window*> shown;
    for (model::Window* win : windows()) {
        auto [it, fresh] = records_.try_emplace(win, Record{.focus = win->firstFocus()});
        if (fresh) movedSince_.push_back(win);
        if (win->showings() != it->second.showings) {
            it->second.showings = win->showings();
            shown.push_back(win);
        }
        if (!win->visible()) continue;
        if (model::Widget* kept = win->focusKept(it->second.focus); kept != it->second.focus) moveFocus(*win, kept);
    }
    // A window that hides hands the keys to the one it stays above, else to one still showing.
    if (!active_->visible()) {
        const auto all = windows();
        const auto owner = std::find_if(
            all.begin(), all.end(), [&](model::Window* w) { return w->name == active_->rules.owner && w->visible(); });
        const auto showing = std::find_if(all.begin(), all.end(), [](model::Window* w) { return w->visible(); });
        if (owner != all.end()) active_ = *owner;
        else if (showing != all.end()) active_ = *showing;
    }
    for (model::Window* win : shown)
        if (win->visible()) {
            active_ = win;
            if (std::find(movedSince_.begin(), movedSince_.end(), win) == movedSince_.end()) movedSince_.push_back(win);
        }
}

void FrontDoor::settle() {
    keep();
    tellMoved();
}

void FrontDoor::activate(const model::Window& win) {
    model::Window* w = windowOf(win);
    if (!w || !w->visible()) return;
    active_ = w;
    if (moved_) moved_(*w, focus(*w));
}

void FrontDoor::focusOn(model::Widget& w) {
    model::Window* win = windowOf(w.window());
    if (!win || win->focusKept(&w) != &w) return;
    records_[win].focus = &w;
    active_ = win;
}

// Behind a box of the game's own no input reaches its windows, whether or not
// the platform's box holds it back itself. The menu and the close command are
// the platform's to hold back: the end of the session comes through them.
void FrontDoor::press(const model::Window& win, int x, int y) {
    enter([&] {
        model::Window* w = windowOf(win);
        if (!w || !w->visible() || game_.boxOpen()) return;
        active_ = w;
        // A button or an option pressed takes the focus, as on the desktop.
        if (model::Widget* hit = w->hitTest(x, y); hit && pressable(*hit)) moveFocus(*w, hit);
        game_.press(win, x, y);
    });
}
void FrontDoor::release(const model::Window& win, int x, int y) {
    enter([&] {
        if (!game_.boxOpen()) game_.release(win, x, y);
    });
}
void FrontDoor::click(model::Widget& w) {
    enter([&] {
        model::Window* win = windowOf(w.window());
        if (!win || !pressable(w) || game_.boxOpen()) return;
        active_ = win;
        moveFocus(*win, &w);
        // An option already chosen is not chosen again.
        if (w.kind == model::Kind::Button || !w.selected) game_.click(w);
    });
}
void FrontDoor::tick() {
    enter([] {});
}

void FrontDoor::start() {
    enter([this] { game_.Load(); });
}
void FrontDoor::fileWorkDone() {
    enter([this] { game_.fileWorkDone(); });
}
void FrontDoor::answer(const std::function<void()>& answered) {
    // Not dropped once the game has ended: the routine that waits is let go either way.
    game_.timers().catchUpTo(clock_());
    answered();
    settle();
    if (afterInput_) afterInput_();
}
void FrontDoor::fileStored(records::ScoreKeeper::Stored outcome, const std::string& why) {
    enter([&] { game_.fileStored(outcome, why); });
}

std::optional<Millis> FrontDoor::nextWake() const {
    const Millis due = game_.timers().nextDue();
    if (due < 0) return std::nullopt;
    return due;
}

void FrontDoor::menu(Menu command) {
    enter([&] { command == Menu::End ? game_.ENd_Click() : game_.Vol_Click(); });
}

void FrontDoor::close(model::Window& win) {
    enter([&] {
        if (win.rules.closeButton.empty()) game_.ENd_Click();
        else game_.click(win[win.rules.closeButton]);
    });
}

KeyOutcome FrontDoor::key(model::Window& win, int keyCode, bool shift, bool ctrl) {
    KeyOutcome out;
    enter([&] {
        if (game_.boxOpen()) {
            out = {.consumed = true};
            return;
        }
        if (model::Window* w = windowOf(win); w && w->visible()) active_ = w;
        out = keyIn(win, keyCode, shift, ctrl);
        if (out.focus) moveFocus(win, out.focus);
    });
    return out;
}

KeyOutcome FrontDoor::keyIn(model::Window& win, int keyCode, bool shift, bool ctrl) {
    // Ctrl+Q quits as END does: no rule of the game uses it.
    if (ctrl && keyCode == vk::Q) {
        game_.ENd_Click();
        return {.consumed = true};
    }
    // The main window previews every key of its widgets.
    if (&win == &game_.form() && game_.KeyDown(keyCode)) return {.consumed = true};
    if (game_.ended()) return {.consumed = true};
    model::Widget* focused = focus(win);
    switch (keyCode) {
    case vk::Tab: return {.consumed = true, .focus = win.nextFocus(focused, shift)};
    case vk::Return:
    case vk::Escape: {
        // Enter presses the button that has the focus, else the default one; Esc the cancel one.
        model::Widget* button = keyCode == vk::Escape ? win.cancelButton() : nullptr;
        if (keyCode == vk::Return)
            button = focused && focused->kind == model::Kind::Button ? focused : win.defaultButton();
        if (button && win.showing(*button)) game_.click(*button);
        return {.consumed = button != nullptr};
    }
    case vk::Space:
        // Space presses the focused button, and chooses the focused option if it is not chosen.
        // Taken here, so a platform's own control does not press it a second time.
        if (!focused || !pressable(*focused)) break;
        if (focused->kind == model::Kind::Button || !focused->selected) game_.click(*focused);
        return {.consumed = true};
    default: break;
    }
    if (focused && focused->kind == model::Kind::Option) {
        if (model::Widget* next = win.optionAfter(*focused, keyCode)) {
            game_.click(*next);
            return {.consumed = true, .focus = next};
        }
    }
    return {};
}

} // namespace game
