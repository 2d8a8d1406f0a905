/*
 * Puts one model window on screen as a tool window that follows the model. Show and hide reports
 * arrive through the view's onWindowShown, which the constructor sets, while close requests and
 * the Enter and Esc keys go out through onClose and onButton. Both of those do nothing until the
 * owner sets them.
 */
#include "ui/qt/small_window.h"
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace ui::qt {

SmallWindow::SmallWindow(Window& model, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint |
                         (model.caption.empty() ? Qt::FramelessWindowHint : Qt::WindowTitleHint)),
      view_(new WindowView(model, this)) {
    setObjectName(QString::fromStdString(model.name));
    setWindowTitle(QString::fromStdString(model.caption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    view_->onWindowShown = [this](bool visible) {
        // Centring happens once, so a window the player has moved comes back where it was left.
        // adjustSize goes first because rect() must already hold the final size.
        if (visible && !placed_) {
            adjustSize();
            if (QScreen* s = QGuiApplication::primaryScreen())
                move(s->availableGeometry().center() - rect().center());
            placed_ = true;
        }
        setVisible(visible);
        if (visible) {
            raise();
            activateWindow();
        }
    };
}

void SmallWindow::closeEvent(QCloseEvent* e) {
    // The model decides whether the window hides; Qt must not close it behind its back.
    e->ignore();
    onClose();
}

void SmallWindow::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool esc = e->key() == Qt::Key_Escape;
    for (const auto& w : view_->model().widgets()) {
        if (w->kind == Kind::Button && ((enter && w->isDefault) || (esc && w->isCancel))) {
            onButton(*w);
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

} // namespace ui::qt
