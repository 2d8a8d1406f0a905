#include "qt/message_box.h"
#include <QApplication>
#include <QMessageBox>

namespace qtui {

void QtMessageBox::show(const std::string& text, const std::string& title) {
    // Centred on the window the player is looking at, if any.
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace qtui
