#include "win32/real_clock.h"
#include "win32/window_class.h"
#include "win32/winmm.h"
#include <algorithm>
#include <memory>
#include <utility>

namespace win32ui {
namespace {
constexpr UINT_PTR TimerId = 1;
constexpr UINT WakeUp = WM_APP;
constexpr UINT Posted = WM_APP + 1;
} // namespace

RealClock::RealClock(std::function<void()> wake) : wake_(std::move(wake)) {
    ::QueryPerformanceFrequency(&frequency_);
    ::QueryPerformanceCounter(&start_);
    constexpr const wchar_t* ClockClass = L"GorvanteKeldroClock";
    registerWindowClass(ClockClass, proc);
    hwnd_ = ::CreateWindowExW(0, ClockClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr),
                              nullptr);
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

RealClock::~RealClock() {
    stopFast();
    MSG msg;
    while (::PeekMessageW(&msg, hwnd_, Posted, Posted, PM_REMOVE))
        delete reinterpret_cast<std::function<void()>*>(msg.lParam);
    ::DestroyWindow(hwnd_);
}

void RealClock::stopFast() {
    if (!fast_) return;
    winmm()->killEvent(std::exchange(fast_, 0));
    winmm()->endPeriod(1);
}

game::Millis RealClock::elapsed() const {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return game::Millis((now.QuadPart - start_.QuadPart) * 1000 / frequency_.QuadPart);
}

void RealClock::wakeAt(std::optional<game::Millis> due) {
    const game::Millis wait = due ? std::max<game::Millis>(0, *due - elapsed()) : -1;
    // Window timers wait at least 10 ms. For shorter waits (the gauge refill's
    // 1 ms steps) a periodic 1 ms multimedia timer runs, whose callback on its
    // own thread posts one wake-up at a time to the clock's window, so it still
    // reaches the game inside any modal loop. The system's timer resolution is
    // raised to 1 ms only for as long as that timer runs: it costs battery.
    // Without winmm the window timer's shortest wait does.
    const bool shortWait = wait >= 0 && wait < game::Millis(USER_TIMER_MINIMUM);
    const Winmm* mm = shortWait && !fast_ ? winmm() : nullptr;
    const bool fast = shortWait && (fast_ || mm);
    if (fast && !fast_) {
        mm->beginPeriod(1);
        fast_ = mm->setEvent(
            1, 1,
            [](UINT, UINT, DWORD_PTR self, DWORD_PTR, DWORD_PTR) {
                auto* clock = reinterpret_cast<RealClock*>(self);
                if (!clock->wakeUpPosted_.exchange(true)) ::PostMessageW(clock->hwnd_, WakeUp, 0, 0);
            },
            reinterpret_cast<DWORD_PTR>(this), TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
        if (!fast_) mm->endPeriod(1);
    }
    if (!fast) stopFast();
    if (wait < 0 || (fast && fast_)) {
        ::KillTimer(hwnd_, TimerId);
        return;
    }
    ::SetTimer(hwnd_, TimerId, UINT(std::max<game::Millis>(USER_TIMER_MINIMUM, wait)), nullptr);
}

void RealClock::post(std::function<void()> work) {
    auto* posted = new std::function<void()>(std::move(work));
    if (!::PostMessageW(hwnd_, Posted, 0, reinterpret_cast<LPARAM>(posted))) delete posted;
}

LRESULT CALLBACK RealClock::proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == Posted) {
        const std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lp));
        (*work)();
        return 0;
    }
    if ((m == WM_TIMER && wp == TimerId) || m == WakeUp) {
        auto* self = reinterpret_cast<RealClock*>(::GetWindowLongPtrW(h, GWLP_USERDATA));
        if (m == WM_TIMER) ::KillTimer(h, TimerId);
        if (self && m == WakeUp) self->wakeUpPosted_ = false;
        if (self) self->wake_();
        return 0;
    }
    return ::DefWindowProcW(h, m, wp, lp);
}

} // namespace win32ui
