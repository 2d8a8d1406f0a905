/*
 * Runs the periodic timers against a clock that is either stepped from tick to tick or moved to a
 * given time at once. Scheduler::run picks the earliest due timer that is not busy, moves its due
 * time on and calls its handler, until nothing is due by the target time.
 */
#include "game/timers.h"
#include <algorithm>
#include <utility>

namespace game {

void Timer::restart() { due_ = scheduler_->now() + interval_; }

void Timer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on) restart();
    scheduler_->changed();
}

void Timer::setInterval(int ms) {
    interval_ = std::max(ms, 0);
    restart();
    scheduler_->changed();
}

Scheduler::Scheduler() {
    for (auto& t : timers_) t.scheduler_ = this;
}

Millis Scheduler::nextDue() const {
    Millis best = -1;
    for (const auto& t : timers_)
        if (t.running() && !t.busy_ && (best < 0 || t.due_ < best)) best = t.due_;
    return halted_ ? -1 : best;
}

void Scheduler::run(Millis until, bool everyTick) {
    if (!everyTick) now_ = std::max(now_, until);
    for (;;) {
        if (halted_) return;
        int next = -1;
        for (int i = 0; i < Count; ++i) {
            const Timer& t = timers_[i];
            if (t.running() && !t.busy_ && t.due_ <= until && (next < 0 || t.due_ < timers_[next].due_)) next = i;
        }
        if (next < 0) break;
        Timer& t = timers_[next];
        if (everyTick) now_ = std::max(now_, t.due_);
        // The due time moves on before the handler runs, so a handler that sets its own interval
        // has the last word on the next tick.
        t.due_ += t.interval_;
        // Skips to the first beat after now. With interval 100, due 100 and now 350, the line
        // above gives 200 and this one 400.
        if (!everyTick && t.due_ <= now_) t.due_ += (now_ - t.due_) / t.interval_ * t.interval_ + t.interval_;
        if (!handlers_[next]) continue;
        t.busy_ = true;
        const int outer = std::exchange(running_, next + 1);
        handlers_[next]();
        running_ = outer;
        if (!t.held_) finished(t);
    }
    now_ = std::max(now_, until);
}

void Scheduler::finished(Timer& t) {
    t.busy_ = false;
    // Ticks missed while it ran come as one, on its old beat.
    if (t.interval_ > 0 && t.due_ < now_) t.due_ += (now_ - t.due_) / t.interval_ * t.interval_;
}

void Scheduler::release(int n) {
    Timer& t = timer(n);
    if (!t.held_) return;
    t.held_ = false;
    finished(t);
    changed();
}

} // namespace game
