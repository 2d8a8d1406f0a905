#pragma once
#include "game/services.h"
#include <functional>

namespace webui {

// The page's dialog over the dimmed page. The rules expect show() to block
// while the game's timers go on, so it waits on short sleeps (the call is
// suspended and resumed by ASYNCIFY), running `wait` between them: the
// scheduler, the painting, and dropping input meant for the windows behind.
class WebMessageBox : public game::MessageBoxService {
public:
    explicit WebMessageBox(std::function<void()> wait) : wait_(std::move(wait)) {}
    void show(const std::string& text, const std::string& title) override;

private:
    std::function<void()> wait_;
};

} // namespace webui
