#include "win32/real_clock.h"
#include <algorithm>
#include <mmsystem.h>

namespace win32ui {
namespace {
constexpr UINT_PTR TimerId = 1;
}

RealClock::RealClock(game::Scheduler& scheduler) : scheduler_(scheduler) {
    // The system's timer resolution at 1 ms while the game runs, so a 50 ms
    // tick is not rounded up to the default 15.6 ms grain.
    ::timeBeginPeriod(1);
    ::QueryPerformanceFrequency(&frequency_);
    ::QueryPerformanceCounter(&start_);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"GorvanteKeldroClock";
    ::RegisterClassExW(&wc);
    hwnd_ = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Re-armed on every change, also from inside a tick that opens a modal box.
    scheduler_.onChange([this] { arm(); });
    arm();
}

RealClock::~RealClock() {
    scheduler_.onChange(nullptr);
    ::DestroyWindow(hwnd_);
    ::timeEndPeriod(1);
}

game::Millis RealClock::elapsed() const {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return game::Millis((now.QuadPart - start_.QuadPart) * 1000 / frequency_.QuadPart);
}

void RealClock::arm() {
    const game::Millis due = scheduler_.nextDue();
    if (due < 0) {
        ::KillTimer(hwnd_, TimerId);
        return;
    }
    // Window timers wait at least 10 ms: the shortest period the platform gives.
    const game::Millis wait = std::max<game::Millis>(USER_TIMER_MINIMUM, due - elapsed());
    ::SetTimer(hwnd_, TimerId, UINT(wait), nullptr);
}

void RealClock::sync() {
    scheduler_.catchUpTo(elapsed());
    arm();
}

LRESULT CALLBACK RealClock::proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_TIMER && wp == TimerId) {
        auto* self = reinterpret_cast<RealClock*>(::GetWindowLongPtrW(h, GWLP_USERDATA));
        ::KillTimer(h, TimerId);
        if (self) self->sync();
        return 0;
    }
    return ::DefWindowProcW(h, m, wp, lp);
}

} // namespace win32ui
