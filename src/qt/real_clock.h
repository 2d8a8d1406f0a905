#pragma once
#include "game/timers.h"
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace qtui {

// The monotonic clock and its one precise single-shot wake-up, armed for the
// next due tick, so nothing wakes while no timer runs.
class RealClock : public QObject {
    Q_OBJECT
public:
    explicit RealClock(std::function<void()> wake, QObject* parent = nullptr);
    game::Millis elapsed() const { return since_.elapsed(); }
    // The wake-up at that moment of elapsed(), or none.
    void wakeAt(std::optional<game::Millis> due);

private:
    QElapsedTimer since_;
    QTimer timer_;
};

} // namespace qtui
