#pragma once
#include "ui/services.h"
class QWidget;

namespace ui::qt {

// A real modal box; the game's timers keep ticking behind it.
class QtMessageBox : public MessageBoxService {
public:
    explicit QtMessageBox(QWidget* parent) : parent_(parent) {}
    void show(const std::string& text, const std::string& title) override;

private:
    QWidget* parent_;
};

} // namespace ui::qt
