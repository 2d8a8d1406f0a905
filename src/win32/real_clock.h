#pragma once
#include "game/timers.h"
#include <atomic>
#include <functional>
#include <windows.h>

namespace win32ui {

// Drives the scheduler from the monotonic performance counter. One wake-up is
// armed for the next due tick, a window timer or for short waits a posted
// message; every message loop of the thread dispatches both, message boxes'
// included, so the game's timers go on behind a box.
class RealClock {
public:
    explicit RealClock(game::Scheduler& scheduler);
    ~RealClock();
    RealClock(const RealClock&) = delete;
    RealClock& operator=(const RealClock&) = delete;

    // Brings the scheduler up to now; called before every input, so the
    // input lands at its real time.
    void sync();
    game::Millis elapsed() const;
    // Called after each catch-up, the clock's own wake-ups' too.
    void onAdvanced(std::function<void()> advanced) { advanced_ = std::move(advanced); }

private:
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp);
    void arm();
    void stopFast();

    game::Scheduler& scheduler_;
    std::function<void()> advanced_;
    HWND hwnd_ = nullptr;
    LARGE_INTEGER start_{}, frequency_{};
    UINT fast_ = 0; // the 1 ms multimedia timer while it runs (and the 1 ms resolution with it), or 0
    std::atomic<bool> wakeUpPosted_{false}; // its wake-up waits in the queue
};

} // namespace win32ui
