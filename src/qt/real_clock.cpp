/*
 * Turns a due moment, counted from construction, into a delay on one timer, so each call replaces
 * the pending wake-up.
 */
#include "qt/real_clock.h"
#include <algorithm>

namespace qtui {

RealClock::RealClock(std::function<void()> wake, QObject* parent) : QObject(parent) {
    since_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, std::move(wake));
}

void RealClock::wakeAt(std::optional<game::Millis> due) {
    if (!due) {
        timer_.stop();
        return;
    }
    // An overdue moment fires on the next event loop pass: due 500 at elapsed 520 gives 0, not
    // -20.
    timer_.start(int(std::max<game::Millis>(0, *due - elapsed())));
}

} // namespace qtui
