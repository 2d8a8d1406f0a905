#include "qt/real_clock.h"
#include <algorithm>

namespace qtui {

RealClock::RealClock(game::Scheduler& scheduler, QObject* parent) : QObject(parent), scheduler_(scheduler) {
    since_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RealClock::sync);
    // Re-armed on every change: a tick's, an input's, and a box's answer that
    // lets its timer go on.
    scheduler_.onChange([this] { arm(); });
    arm();
}

void RealClock::arm() {
    const game::Millis due = scheduler_.nextDue();
    if (due < 0) {
        timer_.stop();
        return;
    }
    timer_.start(int(std::max<game::Millis>(0, due - elapsed())));
}

void RealClock::sync() {
    scheduler_.catchUpTo(elapsed());
    arm();
    emit advanced();
}

} // namespace qtui
