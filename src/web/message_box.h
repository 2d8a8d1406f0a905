#pragma once
#include "game/services.h"
#include <functional>

namespace webui {

// The page's dialog over the dimmed page. The rules expect show() to block
// while the game's timers go on, so it runs `wait` until the box is answered:
// each turn sleeps (the call suspended and resumed by ASYNCIFY) until a timer
// is due or the page has news, then runs the scheduler, the painting, and
// drops input meant for the windows behind.
class WebMessageBox : public game::MessageBoxService {
public:
    explicit WebMessageBox(std::function<void()> wait) : wait_(std::move(wait)) {}
    void show(const std::string& text, const std::string& title, std::function<void()> answered) override;

private:
    std::function<void()> wait_;
};

} // namespace webui
