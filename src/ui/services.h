#pragma once
#include "ui/sound.h"
#include <string>

namespace ui {

// A modal message box with an OK button; returns when the player has answered.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void show(const std::string& text, const std::string& title) = 0;
};

} // namespace ui
