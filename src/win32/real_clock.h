#pragma once
#include "game/timers.h"
#include <atomic>
#include <functional>
#include <optional>
#include <windows.h>

namespace win32ui {

// The monotonic performance counter and its one wake-up, armed for the next due tick: a window timer or for short waits
// a posted message; every message loop of the thread dispatches both, message boxes' included, so the game's timers go
// on behind a box.
class RealClock {
public:
    explicit RealClock(std::function<void()> wake);
    ~RealClock();
    RealClock(const RealClock&) = delete;
    RealClock& operator=(const RealClock&) = delete;

    game::Millis elapsed() const;
    // The wake-up at that moment of elapsed(), or none.
    void wakeAt(std::optional<game::Millis> due);
    // From any thread: `work` runs on the clock's thread soon, from any of its
    // message loops; work still queued when the clock goes goes with it.
    void post(std::function<void()> work);

private:
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp);
    void stopFast();

    std::function<void()> wake_;
    HWND hwnd_ = nullptr;
    LARGE_INTEGER start_{}, frequency_{};
    UINT fast_ = 0; // the 1 ms multimedia timer while it runs (and the 1 ms resolution with it), or 0
    std::atomic<bool> wakeUpPosted_{false}; // its wake-up waits in the queue
};

} // namespace win32ui
