#pragma once
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

// Runs f once the window's first frame has been painted and handed to the display: the
// first expose paints and flushes synchronously, and f waits for the next pass of the
// event loop. A timer started at show() can fire before that paint.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWidget& window, std::function<void()> f, QObject* parent = nullptr) :
        QObject(parent), f_(std::move(f)) {
        window.winId(); // the native window, made now if show() has not yet made it
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Expose && f_ && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(f_, nullptr));
        }
        return false;
    }

private:
    std::function<void()> f_;
};
