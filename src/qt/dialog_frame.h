#pragma once
#include "qt/client_view.h"
#include <QWidget>

namespace qtui {

// Form2 and Form3 on screen: fixed size, centred when first shown; the taskbar entry
// the game's while the main window is hidden, none otherwise.
class DialogFrame : public QWidget {
    Q_OBJECT
public:
    DialogFrame(model::Window& model, QWidget* owner);
    ClientView& view() const { return *view_; }
    static constexpr int FrameWidth = 3;

signals:
    // The platform's close command, which the model answers.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void followModel(bool visible);
    ClientView* view_;
    bool placed_ = false;
};

} // namespace qtui
