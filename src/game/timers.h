#pragma once
#include <array>
#include <cstdint>
#include <functional>

namespace game {

using Millis = std::int64_t;
class Scheduler;

// A periodic timer: it ticks only while enabled with an interval above 0.
// Enabling a stopped timer, or giving it an interval, starts its period afresh;
// enabling one that already runs changes nothing.
class Timer {
public:
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    bool running() const { return enabled_ && interval_ > 0; }
    Millis due() const { return due_; }

    void setEnabled(bool on);
    void setInterval(int ms);

private:
    friend class Scheduler;
    void restart();
    Scheduler* scheduler_ = nullptr;
    int interval_ = 0;
    bool enabled_ = false;
    bool busy_ = false; // its handler runs, or the routine it started waits for the player
    bool held_ = false; // busy after its handler returned, until Scheduler::release
    Millis due_ = 0;
};

// Owns the nine timers of the main window and the current time. Tests drive it
// in virtual time; the program hands it the monotonic clock.
class Scheduler {
public:
    static constexpr int Count = 9;
    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Timer(1) to Timer(9), as the rules number them.
    Timer& timer(int n) { return timers_.at(n - 1); }
    const Timer& timer(int n) const { return timers_.at(n - 1); }
    void onTick(int n, std::function<void()> handler) { handlers_.at(n - 1) = std::move(handler); }
    // Called whenever a timer's state changes, so a real clock can be re-armed.
    void onChange(std::function<void()> f) { changed_ = std::move(f); }

    Millis now() const { return now_; }
    // The earliest due tick of a timer whose handler is not running, or -1.
    Millis nextDue() const;

    // Virtual time: fires every tick due up to now + ms in time order (ties in
    // timer order), each at its own moment.
    void advance(Millis ms) { run(now_ + ms, true); }
    // Real time: moves to t and fires each timer that is due once; a timer
    // that fell behind skips the periods it missed instead of bursting.
    // Either way a handler never runs twice at once: a timer whose handler is
    // still running is passed over, and when it returns late the timer ticks
    // once and keeps its phase, as a late tick does.
    void catchUpTo(Millis t) { run(t, false); }

    // The timer whose handler runs now (the innermost one), or 0.
    int running() const { return running_; }
    // Keeps timer n passed over once its handler returns, until release(n):
    // a routine its tick started waits for the player. Its late tick then
    // comes as one, on its old beat, as when a handler returns late.
    void hold(int n) { timer(n).held_ = true; }
    void release(int n);

    // After this no timer ticks again.
    void halt() { halted_ = true; }

private:
    friend class Timer;
    void run(Millis until, bool everyTick);
    void finished(Timer& t);
    void changed() {
        if (changed_) changed_();
    }
    std::array<Timer, Count> timers_;
    std::array<std::function<void()>, Count> handlers_;
    std::function<void()> changed_;
    Millis now_ = 0;
    int running_ = 0;
    bool halted_ = false;
};

} // namespace game
