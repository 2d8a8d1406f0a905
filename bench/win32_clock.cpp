// The Windows front-end's clock on its own: 30 ticks of the 1 ms refill
// timer, then 50 ticks of a 400 ms timer run entirely inside a message box's
// modal loop, each against its nominal time. Prints the figures.
#include "game/timers.h"
#include "win32/real_clock.h"
#include <cstdio>
#include <functional>
#include <optional>
#include <windows.h>

namespace {
void pump() {
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
} // namespace

int main() {
    game::Scheduler timers;
    // What the game's door does on each wake-up: the timers up to now, the clock re-armed.
    std::function<void()> wake;
    win32ui::RealClock clock([&] { wake(); });
    wake = [&] {
        timers.catchUpTo(clock.elapsed());
        const game::Millis due = timers.nextDue();
        clock.wakeAt(due < 0 ? std::nullopt : std::optional(due));
    };

    int refills = 0;
    game::Millis refillEnd = 0;
    timers.onTick(9, [&] {
        if (++refills < 30) return;
        refillEnd = clock.elapsed();
        timers.timer(9).setEnabled(false);
        ::PostQuitMessage(0);
    });
    wake();
    const game::Millis refillStart = clock.elapsed();
    timers.timer(9).setInterval(1);
    timers.timer(9).setEnabled(true);
    wake();
    pump();

    int ticks = 0;
    game::Millis clockEnd = 0;
    timers.onTick(2, [&] {
        if (++ticks < 50) return;
        clockEnd = clock.elapsed();
        timers.timer(2).setEnabled(false);
        if (HWND box = ::FindWindowW(L"#32770", L"win32 clock")) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    wake();
    const game::Millis clockStart = clock.elapsed();
    timers.timer(2).setInterval(400);
    timers.timer(2).setEnabled(true);
    wake();
    ::MessageBoxW(nullptr, L"50 ticks of 400 ms", L"win32 clock", MB_OK);

    const double took = double(clockEnd - clockStart);
    std::printf("refill: 30 ticks of the 1 ms timer in %lld ms\n", static_cast<long long>(refillEnd - refillStart));
    std::printf("clock: 50 ticks of 400 ms in %.0f ms inside a message box, %+.3f %% off 20 s\n", took,
                (took - 20000.0) / 200.0);
    return 0;
}
