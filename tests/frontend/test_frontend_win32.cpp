// The front-end cases against the real Windows windows, under Wine: key
// presses posted to the focused control and run through the program's own
// message loop. Time stays virtual.
#include "cases.h"
#include "cases_as_tests.h"
#include "fixture.h"
#include "win32/canvas.h"
#include "win32/dialog_frame.h"
#include "win32/look.h"
#include "win32/message_box.h"
#include "win32/program.h"
#include "win32/real_clock.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>
#include <windows.h>

namespace {

// The faces, registered once for the whole run before a window is made, as the program does.
void registerFacesOnce() { [[maybe_unused]] static const bool once = (win32ui::registerFonts(), true); }

class Win32Driver : public frontend::Driver {
public:
    Win32Driver() {
        program_.start();
        // The X server maps the window and hands it the focus in its own time.
        for (int i = 0; i < 500 && !::GetFocus(); ++i) pump();
    }
    game::Game& game() override { return program_.game; }
    fixture::RecordingBox& box() override { return box_; }
    void advance(game::Millis ms) override {
        program_.timers.advance(ms);
        program_.door.tick();
        pump();
    }

    void key(std::string_view k) override {
        struct Key {
            std::string_view name;
            WPARAM vk;
            int modifier; // a key held down meanwhile, or 0
        };
        static const Key keys[] = {
            {"Tab", VK_TAB, 0},      {"Shift+Tab", VK_TAB, VK_SHIFT},
            {"Enter", VK_RETURN, 0}, {"Esc", VK_ESCAPE, 0},
            {"Space", VK_SPACE, 0},  {"Left", VK_LEFT, 0},
            {"Right", VK_RIGHT, 0},  {"Up", VK_UP, 0},
            {"Down", VK_DOWN, 0},    {"Pad8", VK_NUMPAD8, 0},
            {"Pad4", VK_NUMPAD4, 0}, {"Ctrl+Q", 'Q', VK_CONTROL},
        };
        for (const Key& c : keys)
            if (c.name == k) {
                HWND target = ::GetFocus() ? ::GetFocus() : ::GetActiveWindow();
                ASSERT_NE(target, nullptr) << "no window takes the key";
                BYTE state[256] = {}, held[256] = {};
                ::GetKeyboardState(state);
                std::copy(std::begin(state), std::end(state), std::begin(held));
                if (c.modifier) held[c.modifier] = 0x80;
                ::SetKeyboardState(held);
                // Down and up, as a real key: a button presses itself on the key's release.
                ::PostMessageW(target, WM_KEYDOWN, c.vk, 1);
                ::PostMessageW(target, WM_KEYUP, c.vk, LPARAM(0xC0000001));
                pump();
                ::SetKeyboardState(state);
                return;
            }
        FAIL() << "no key " << k;
    }
    void click(std::string_view window, std::string_view widget) override {
        win32ui::ClientView& v = view(window);
        ::SendMessageW(v.controlOf(v.model()[widget]), BM_CLICK, 0, 0);
        pump();
    }
    void menu(std::string_view command) override {
        const UINT id = ::GetMenuItemID(::GetMenu(program_.window.hwnd()), command == "End" ? 0 : 1);
        ::PostMessageW(program_.window.hwnd(), WM_COMMAND, id, 0);
        pump();
    }
    void close(std::string_view window) override {
        ::PostMessageW(frame(window), WM_CLOSE, 0, 0);
        pump();
    }
    void activate(std::string_view window) override {
        ::SetActiveWindow(frame(window));
        pump();
    }
    std::string focus() override {
        const HWND f = ::GetFocus();
        for (const char* w : {"Form1", "Form2", "Form3"})
            if (frame(w) && frame(w) == ::GetActiveWindow())
                if (const model::Widget* widget = view(w).widgetOf(f)) return widget->name;
        return "";
    }
    bool shown(std::string_view window) override { return frame(window) && ::IsWindowVisible(frame(window)); }
    std::string active() override {
        for (const char* w : {"Form1", "Form2", "Form3"})
            if (frame(w) && frame(w) == ::GetActiveWindow()) return w;
        return "";
    }
    model::Rect ink(const model::Widget& w, double scale, const model::Rect& within) override {
        const model::Window& win = w.window();
        const auto one = frontend::alone(w);
        const win32ui::Scale s{int(96 * scale)};
        const int width = s.pxi(win.clientWidth), height = s.pxi(win.clientHeight);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32};
        std::uint32_t* bits = nullptr;
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP bmp = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        HGDIOBJ old = ::SelectObject(dc, bmp);
        std::fill(bits, bits + width * height, 0xFFFFFFu);
        win32ui::paintLightweight(dc, *one, "", s);
        ::GdiFlush();
        const bool all = within.width <= 0;
        const int fromX = all ? 0 : s.pxi(within.left), toX = all ? width : s.pxi(within.left + within.width);
        const int fromY = all ? 0 : s.pxi(within.top), toY = all ? height : s.pxi(within.top + within.height);
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = std::max(0, fromY); y < std::min(height, toY); ++y)
            for (int x = std::max(0, fromX); x < std::min(width, toX); ++x) {
                const std::uint32_t p = bits[y * width + x];
                if (((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3 >= 128) continue;
                left = std::min(left, x), top = std::min(top, y), right = std::max(right, x),
                bottom = std::max(bottom, y);
            }
        ::SelectObject(dc, old);
        ::DeleteObject(bmp);
        ::DeleteDC(dc);
        if (right < 0) return {};
        return {s.twips(left), s.twips(top), s.twips(right + 1 - left), s.twips(bottom + 1 - top)};
    }

private:
    // The program's own loop, until nothing has come for a while: activation
    // and focus changes come back from the X server as messages of their own.
    void pump() {
        MSG msg;
        for (int quiet = 0; quiet < 3;) {
            if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ++quiet;
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                continue;
            }
            quiet = 0;
            if (msg.message == WM_QUIT) continue;
            if (program_.window.preview(msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    HWND frame(std::string_view window) {
        if (window == "Form1") return program_.window.hwnd();
        win32ui::DialogFrame* d = program_.window.smallWindow(std::string(window));
        return d ? d->hwnd() : nullptr;
    }
    win32ui::ClientView& view(std::string_view window) {
        if (window == "Form1") return program_.window.view();
        return program_.window.smallWindow(std::string(window))->view();
    }
    // The faces, registered before the first window as the program does: the
    // fonts a window makes are kept for the whole run.
    struct Faces {
        Faces() { registerFacesOnce(); }
    } faces_;
    fixture::TempDir dir_;
    fixture::RecordingSound sound_;
    fixture::RecordingBox box_;
    win32ui::Program program_{sound_, dir_.path, &box_};
};

GK_FRONTEND_TESTS(Win32FrontEnd, Win32Driver, 1.0, 2.0)

// The system's box blocks in a modal loop of its own, which dispatches the
// real clock's wake-ups: the game's timers tick behind it (here one of them
// presses OK after its third tick), and the answer comes once it has returned.
TEST(Win32MessageBox, TheClockTicksInsideTheSystemsBoxAndTheAnswerComesWhenItReturns) {
    game::Scheduler timers;
    // What the game's door does on each wake-up: the timers up to now, the clock re-armed.
    std::function<void()> wake;
    win32ui::RealClock clock([&] { wake(); });
    wake = [&] {
        timers.catchUpTo(clock.elapsed());
        const game::Millis due = timers.nextDue();
        clock.wakeAt(due < 0 ? std::nullopt : std::optional(due));
    };
    win32ui::WinMessageBox box;
    constexpr const wchar_t* Title = L"GK box under test";
    int ticks = 0;
    timers.onTick(5, [&] {
        if (++ticks >= 3)
            if (HWND b = ::FindWindowW(nullptr, Title)) ::PostMessageW(b, WM_COMMAND, IDOK, 0);
    });
    timers.timer(5).setInterval(50);
    timers.timer(5).setEnabled(true);
    wake();
    // Should the clock stand still inside the box, the box is closed after a while all the same.
    std::mutex m;
    std::condition_variable cv;
    bool returned = false;
    std::atomic<bool> closedByWatchdog{false};
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        if (cv.wait_for(lock, std::chrono::seconds(30), [&] { return returned; })) return;
        closedByWatchdog = true;
        if (HWND b = ::FindWindowW(nullptr, Title)) ::PostMessageW(b, WM_COMMAND, IDOK, 0);
    });
    int answers = 0, ticksAtAnswer = -1;
    box.show("TIME OVER", "GK box under test", [&] {
        ++answers;
        ticksAtAnswer = ticks;
    });
    {
        const std::lock_guard lock(m);
        returned = true;
    }
    cv.notify_all();
    watchdog.join();
    EXPECT_FALSE(closedByWatchdog) << "the clock did not tick inside the box";
    EXPECT_EQ(answers, 1);
    EXPECT_GE(ticksAtAnswer, 3);
}

// The picture boxes are painted on the client area, under the buttons' child windows:
// a control that a shown picture box above it holds whole is hidden, as the model
// covers it, and shows again when the box hides.
TEST(Win32ClientArea, AControlUnderAShownPictureBoxIsHiddenUntilTheBoxHides) {
    registerFacesOnce();
    fixture::TempDir dir;
    fixture::RecordingSound sound;
    fixture::RecordingBox box;
    win32ui::Program program(sound, dir.path, &box);
    program.start();
    model::Form1& f = program.form;
    const win32ui::ClientView& view = program.window.view();
    auto atackShows = [&] {
        const HWND c = view.controlOf(f.Atack);
        return c && (::GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE) != 0;
    };
    f.Picture1.hide();
    f.Boad.hide();
    f.Atack.show();
    EXPECT_TRUE(atackShows());
    f.Boad.show();
    EXPECT_FALSE(atackShows()) << "Boad holds ATACK! whole";
    f.Boad.hide();
    EXPECT_TRUE(atackShows());
    f.Picture1.show();
    EXPECT_FALSE(atackShows()) << "the title panel holds ATACK! whole";
}

} // namespace
