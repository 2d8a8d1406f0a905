#pragma once
#include "game/services.h"

namespace qtui {

// A real modal box; the game's timers keep ticking behind it.
class QtMessageBox : public game::MessageBoxService {
public:
    void show(const std::string& text, const std::string& title, std::function<void()> answered) override;
};

} // namespace qtui
