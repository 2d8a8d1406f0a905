#include "qt/message_box.h"
#include <QMessageBox>

namespace qtui {

void QtMessageBox::show(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    parent_ && parent_->isVisible() ? parent_ : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace qtui
