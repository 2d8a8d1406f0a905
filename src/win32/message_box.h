#pragma once
#include "game/services.h"

namespace win32ui {

// The system's modal box with OK. It blocks in a modal loop of its own, which
// dispatches the real clock's wake-ups, so the game's timers go on behind it;
// the answer is given once it returns. Every window of the game is disabled
// while it is up, as the rules expect of an application-modal box.
class WinMessageBox : public game::MessageBoxService {
public:
    void show(const std::string& text, const std::string& title, std::function<void()> answered) override;
};

} // namespace win32ui
