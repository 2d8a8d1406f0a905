#include "qt/message_box.h"
#include "qt/x11_hints.h"
#include <QApplication>
#include <QMessageBox>

namespace qtui {
namespace {

// The window the player is looking at, else the game's main window (shown or
// not), so the box always belongs to the game.
QWidget* owner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Form1") return w;
    return nullptr;
}

} // namespace

void QtMessageBox::show(const std::string& text, const std::string& title, std::function<void()> answered) {
    // Centred on its owner, with no taskbar entry of its own.
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    owner());
    box.setWindowModality(Qt::ApplicationModal);
    box.winId(); // made now, so the window manager finds the hints when the box first maps
    belongTo(box.windowHandle(), box.parentWidget() ? box.parentWidget()->window()->windowHandle() : nullptr);
    box.exec();
    answered();
}

} // namespace qtui
