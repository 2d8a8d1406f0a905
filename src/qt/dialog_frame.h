#pragma once
#include "qt/client_view.h"
#include <QWidget>
#include <functional>

namespace qtui {

// Form2 and Form3 on screen: fixed size, centred when first shown, no taskbar entry.
class DialogFrame : public QWidget {
    Q_OBJECT
public:
    DialogFrame(model::Window& model, QWidget* owner);
    ClientView& view() const { return *view_; }
    // What the platform's close command does: the window's own OK.
    std::function<void()> onClose = [] {};
    // Enter and Esc press the window's default and cancel buttons.
    std::function<void(model::Widget&)> onButton = [](model::Widget&) {};

    static constexpr int FrameWidth = 3;

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    ClientView* view_;
    bool placed_ = false;
};

} // namespace qtui
