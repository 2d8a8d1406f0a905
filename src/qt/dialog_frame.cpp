#include "qt/dialog_frame.h"
#include "qt/look.h"
#include "qt/x11_hints.h"
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace qtui {

// A window that stays above the main one is a tool window of it. One without an owner
// shows only while the main window is hidden, and stands for the game meanwhile: an
// ordinary window, which the taskbar and the window switcher list.
DialogFrame::DialogFrame(model::Window& model, QWidget* owner) :
    QWidget(owner, (owner ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint |
                       (model.caption.empty() ? Qt::FramelessWindowHint : Qt::WindowTitleHint)),
    view_(new ClientView(model, this)) {
    setObjectName(QString::fromStdString(model.name));
    setWindowTitle(QString::fromStdString(model.caption));
    setWindowIcon(qtui::sizedIcon(model.icon));
    auto* layout = new QVBoxLayout(this);
    // With no title bar there is no window manager's frame either: draw the dialog frame ourselves.
    const int frame = model.caption.empty() ? FrameWidth : 0;
    layout->setContentsMargins(frame, frame, frame, frame);
    layout->addWidget(view_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(view_, &ClientView::shownByModel, this, &DialogFrame::followModel);
    // Made now, so the window manager finds the hints when the window first maps.
    create();
    // Untitled, Qt names the window after the game: the name its stand-in entry shows.
    if (!model.caption.empty()) setCaptionOnlyTitleBar(windowHandle());
    else if (owner) clearWindowName(windowHandle());
}

void DialogFrame::followModel(bool visible) {
    if (visible && !placed_) {
        adjustSize();
        if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
        placed_ = true;
    }
    const bool wasActive = isActiveWindow();
    setVisible(visible);
    // Hidden, it hands the keyboard back to the window it stays above.
    if (!visible && wasActive && parentWidget()) parentWidget()->activateWindow();
    if (visible) {
        raise();
        activateWindow();
    }
}

void DialogFrame::paintEvent(QPaintEvent*) {
    if (layout()->contentsMargins().left() == 0) return;
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));
    // Filled one-pixel strips, so each edge covers its whole pixel at any device pixel ratio.
    auto edge = [&](int inset, QColor light, QColor dark) {
        const QRect e = r.adjusted(inset, inset, -inset, -inset);
        p.fillRect(QRect(e.left(), e.top(), e.width(), 1), light);
        p.fillRect(QRect(e.left(), e.top(), 1, e.height()), light);
        p.fillRect(QRect(e.left(), e.bottom(), e.width(), 1), dark);
        p.fillRect(QRect(e.right(), e.top(), 1, e.height()), dark);
    };
    edge(0, QColor(212, 208, 200), QColor(64, 64, 64));
    edge(1, Qt::white, QColor(128, 128, 128));
}

void DialogFrame::closeEvent(QCloseEvent* e) {
    // The model decides whether the window hides; Qt must not close it behind its back.
    e->ignore();
    emit closeRequested();
}

} // namespace qtui
