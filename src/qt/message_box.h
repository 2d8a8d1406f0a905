#pragma once
#include "game/services.h"
class QWidget;

namespace qtui {

// A real modal box; the game's timers keep ticking behind it.
class QtMessageBox : public game::MessageBoxService {
public:
    explicit QtMessageBox(QWidget* parent) : parent_(parent) {}
    void show(const std::string& text, const std::string& title) override;

private:
    QWidget* parent_;
};

} // namespace qtui
