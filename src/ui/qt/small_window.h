#pragma once
#include "ui/qt/window_view.h"
#include <QWidget>
#include <functional>

namespace ui::qt {

// Form2 and Form3 on screen: fixed size, centred when first shown, no taskbar entry.
class SmallWindow : public QWidget {
    Q_OBJECT
public:
    SmallWindow(Window& model, QWidget* owner);
    WindowView& view() const { return *view_; }
    // What the platform's close command does: the window's own OK.
    std::function<void()> onClose = [] {};
    // Enter and Esc press the window's default and cancel buttons.
    std::function<void(Widget&)> onButton = [](Widget&) {};

    static constexpr int FrameWidth = 3;

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    WindowView* view_;
    bool placed_ = false;
};

} // namespace ui::qt
