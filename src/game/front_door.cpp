#include "game/front_door.h"
#include <utility>

namespace game {

FrontDoor::FrontDoor(Game& game, std::function<Millis()> clock, std::function<void()> afterInput) :
    game_(game), clock_(std::move(clock)), afterInput_(std::move(afterInput)) {}

template <class F>
void FrontDoor::enter(F&& handler) {
    // The ticks run here can change the game, so ended() is asked only after them. The callback
    // runs even when the handler is skipped.
    game_.timers().catchUpTo(clock_());
    if (!game_.ended()) handler();
    if (afterInput_) afterInput_();
}

// Behind a box of the game's own no input reaches its windows, whether or not
// the platform's box holds it back itself. The menu and the close command are
// the platform's to hold back: the end of the session comes through them.
void FrontDoor::press(const model::Window& win, int x, int y) {
    enter([&] {
        if (!game_.boxOpen()) game_.press(win, x, y);
    });
}
void FrontDoor::release(const model::Window& win, int x, int y) {
    enter([&] {
        if (!game_.boxOpen()) game_.release(win, x, y);
    });
}
void FrontDoor::click(model::Widget& w) {
    enter([&] {
        if (!game_.boxOpen()) game_.click(w);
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
        // A window that names no close button ends the game; for the others, closing counts as a
        // click on the named button.
        if (win.rules.closeButton.empty()) game_.ENd_Click();
        else game_.click(win[win.rules.closeButton]);
    });
}

KeyOutcome FrontDoor::key(model::Window& win, const model::Widget* focused, int keyCode, bool shift, bool ctrl) {
    KeyOutcome out;
    enter([&] { out = game_.boxOpen() ? KeyOutcome{.consumed = true} : keyIn(win, focused, keyCode, shift, ctrl); });
    return out;
}

KeyOutcome FrontDoor::keyIn(model::Window& win, const model::Widget* focused, int keyCode, bool shift, bool ctrl) {
    // Ctrl+Q quits as END does: no rule of the game uses it.
    if (ctrl && keyCode == vk::Q) {
        game_.ENd_Click();
        return {.consumed = true};
    }
    // The main window previews every key of its widgets.
    if (&win == &game_.form() && game_.KeyDown(keyCode)) return {.consumed = true};
    if (game_.ended()) return {.consumed = true};
    switch (keyCode) {
    case vk::Tab: return {.consumed = true, .focus = win.nextFocus(focused, shift)};
    case vk::Return:
    case vk::Escape: {
        // Enter presses the button that has the focus, else the default one; Esc the cancel one.
        model::Widget* button = keyCode == vk::Escape ? win.cancelButton() : nullptr;
        // focused is const, so find looks the button up by name to get one that can be clicked. A
        // focused option counts as no button here, and Enter goes to the default one.
        if (keyCode == vk::Return)
            button = focused && focused->kind == model::Kind::Button ? win.find(focused->name) : win.defaultButton();
        // A button that is not showing is not clicked, yet the key is consumed; with no button at
        // all the key is left to the platform.
        if (button && win.showing(*button)) game_.click(*button);
        return {.consumed = button != nullptr};
    }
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
