#pragma once
#include "game/timers.h"
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace qtui {

// Runs the scheduler on the monotonic clock: one precise single-shot timer is
// armed for the next due tick, so nothing wakes while no timer runs.
class RealClock : public QObject {
    Q_OBJECT
public:
    explicit RealClock(game::Scheduler& scheduler, QObject* parent = nullptr);
    // Brings the game up to the present before an input is handled.
    void sync();
    game::Millis elapsed() const { return since_.elapsed(); }

signals:
    // The game has been brought up to the present: its ticks have run.
    void advanced();

private:
    void arm();
    game::Scheduler& scheduler_;
    QElapsedTimer since_;
    QTimer timer_;
};

} // namespace qtui
