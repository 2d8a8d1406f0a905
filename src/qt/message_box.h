#pragma once
#include "game/services.h"
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <vector>

namespace qtui {

// A real application-modal box that does not block: show() returns once it
// is up, and the answer comes from the main event loop, so the game's clock
// goes on ticking from there and no nested loop runs. Qt keeps every input
// from the game's windows while it is up.
class QtMessageBox : public game::MessageBoxService {
public:
    QtMessageBox() = default;
    QtMessageBox(const QtMessageBox&) = delete;
    QtMessageBox& operator=(const QtMessageBox&) = delete;
    ~QtMessageBox() override;

    void show(const std::string& text, const std::string& title, std::function<void()> answered) override;

private:
    std::vector<QPointer<QMessageBox>> open_;
};

} // namespace qtui
