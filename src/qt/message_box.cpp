#include "qt/message_box.h"
#include "qt/x11_hints.h"
#include <QApplication>
#include <algorithm>

namespace qtui {
namespace {

// The window the player is looking at, else the game's main window (shown or
// not), so the box always belongs to the game. A box over another box belongs
// to the window that one belongs to, so that neither takes the other with it.
QWidget* owner() {
    QWidget* active = QApplication::activeWindow();
    while (const auto* box = qobject_cast<QMessageBox*>(active))
        active = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    if (active) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Form1") return w;
    return nullptr;
}

} // namespace

QtMessageBox::~QtMessageBox() {
    // Boxes still up when the run ends go without an answer.
    for (const QPointer<QMessageBox>& box : open_) {
        if (!box) continue;
        box->disconnect();
        delete box.data();
    }
}

void QtMessageBox::show(const std::string& text, const std::string& title, std::function<void()> answered) {
    // Centred on its owner, with no taskbar entry of its own.
    auto* box = new QMessageBox(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                                QMessageBox::Ok, owner());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->winId(); // made now, so the window manager finds the hints when the box first maps
    belongTo(box->windowHandle(), box->parentWidget() ? box->parentWidget()->window()->windowHandle() : nullptr);
    // OK, Enter, Esc or the box's close button: each is the answer.
    QObject::connect(box, &QDialog::finished, box, [this, box, answered = std::move(answered)] {
        std::erase_if(open_, [](const QPointer<QMessageBox>& b) { return !b || !b->isVisible(); });
        // The keys go back to the window the box belonged to, also where no window manager hands them back.
        if (QWidget* w = box->parentWidget(); w && w->isVisible() && !QApplication::activeModalWidget())
            w->window()->activateWindow();
        answered();
    });
    open_.emplace_back(box);
    box->show();
}

} // namespace qtui
