// The front-end cases against the page's real windows in Chromium: the input
// handed over as the page's events do, the canvases painted by the page's own
// painting. Time stays virtual. Run by run_frontend.js.
#include "cases.h"
#include "cases_as_tests.h"
#include "fixture.h"
#include "web/look.h"
#include "web/page.h"
#include "web/painting.h"
#include "web/program.h"
#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <gtest/gtest.h>

namespace {

constexpr int Scratch = 99; // the canvas a label is drawn on alone

int windowId(std::string_view name) { return name == "Form1" ? 1 : name == "Form2" ? 2 : 3; }

class WebDriver : public frontend::Driver {
public:
    WebDriver() { program_.start(); }
    game::Game& game() override { return program_.game(); }
    fixture::RecordingBox& box() override { return box_; }
    void advance(game::Millis ms) override {
        now_ += ms;
        program_.game().timers().advance(ms);
        program_.tick();
    }
    void key(std::string_view k) override {
        struct Key {
            std::string_view name;
            int code;
            bool shift = false, ctrl = false;
        };
        static const Key keys[] = {{"Tab", 9},    {"Shift+Tab", 9, true}, {"Enter", 13}, {"Esc", 27},
                                   {"Space", 32}, {"Left", 37},           {"Right", 39}, {"Up", 38},
                                   {"Down", 40},  {"Pad8", 104},          {"Pad4", 100}, {"Ctrl+Q", 81, false, true}};
        for (const Key& c : keys)
            if (c.name == k) {
                program_.key(c.code, c.shift, c.ctrl);
                return;
            }
        FAIL() << "no key " << k;
    }
    void click(std::string_view window, std::string_view widget) override {
        const model::Window& win = *frontend::window(game(), window);
        const model::Rect r = win.absolute(win[widget]);
        const double x = webui::px(r.left + r.width / 2.0), y = webui::px(r.top + r.height / 2.0);
        program_.press(windowId(window), x, y);
        program_.release(windowId(window), x, y);
    }
    void menu(std::string_view command) override {
        program_.menu(command == "End" ? webui::MenuCommand::End : webui::MenuCommand::Version);
    }
    // A page has no close command of its own: the front door's, as a window manager would give it.
    void close(std::string_view window) override {
        program_.door().close(*frontend::window(game(), window));
        program_.paint();
    }
    void activate(std::string_view window) override { program_.activate(windowId(window)); }
    std::string focus() override {
        const model::Widget* f = program_.active().controls.focus;
        return f ? f->name : "";
    }
    bool shown(std::string_view window) override {
        const int id = windowId(window);
        if (!program_.view(id)) return false;
        // What the page shows, not only what the model says.
        return EM_ASM_INT({ return document.querySelector('[data-window="' + $0 + '"]').hidden ? 0 : 1; }, id) != 0;
    }
    std::string active() override { return program_.active().model().name; }
    model::Rect ink(const model::Widget& w, double scale, const model::Rect& within) override {
        const model::Window& win = w.window();
        const auto one = frontend::alone(w);
        // A canvas of this window's size, fresh each time.
        gk_window_destroy(Scratch);
        gk_window_create(Scratch, "", webui::px(win.clientWidth), webui::px(win.clientHeight), 1);
        EM_ASM({ Page.forceRatio($0); }, scale);
        webui::paintWindow(Scratch, *one, {});
        EM_ASM({ Page.forceRatio(0); });
        // Only the dark pixels in this box of device pixels count; none: all of them.
        auto device = [&](int twips) { return static_cast<int>(std::lround(twips * scale / 15)); };
        int box[4] = {-1, -1, -1, -1};
        if (within.width > 0) {
            box[0] = device(within.left), box[1] = device(within.top);
            box[2] = device(within.left + within.width), box[3] = device(within.top + within.height);
        }
        // frontend.html's inkBox: the box round the dark pixels, in device pixels.
        EM_ASM({ inkBox($0, $1); }, Scratch, box);
        auto twips = [&](int px) { return static_cast<int>(px * 15 / scale); };
        return {twips(box[0]), twips(box[1]), twips(box[2]), twips(box[3])};
    }

private:
    game::Millis now_ = 0;
    fixture::TempDir dir_;
    fixture::RecordingSound sound_;
    fixture::RecordingBox box_;
    webui::Program program_{dir_.path.c_str(), {.sound = &sound_, .box = &box_, .clock = [this] { return now_; }}};
};

GK_FRONTEND_TESTS(WebFrontEnd, WebDriver, 1.0, 1.5, 2.0, 3.0)

// The screen reader's mirror of the main window: made from the model's
// reading after a paint, and a reader's press on one of its buttons is that
// button's click, but never on a widget the player cannot see.
TEST(WebMirror, AReadersPressIsTheClickOfWhatCanBeSeen) {
    game::Millis now = 0;
    fixture::TempDir dir;
    fixture::RecordingSound sound;
    fixture::RecordingBox box;
    webui::Program program{dir.path.c_str(), {.sound = &sound, .box = &box, .clock = [&] { return now; }}};
    program.start();
    // The mirror's buttons, START first, as the model reads the title screen.
    const int buttons = EM_ASM_INT({
        const all = document.querySelectorAll('[data-window="1"] .reading button');
        return all.length == 3 && all[0].textContent == 'START' ? 1 : 0;
    });
    EXPECT_EQ(buttons, 1);
    auto press = [&](std::string_view name) {
        const auto& all = program.game().form().widgets();
        const auto at = std::find_if(all.begin(), all.end(), [&](const auto& w) { return w->name == name; });
        program.activate(1, static_cast<int>(at - all.begin()));
    };
    press("Picture1"); // the logo: no control
    press("Atack");    // under the title panel
    EXPECT_EQ(program.game().phase(), game::Phase::Title);
    press("Command3");
    EXPECT_EQ(program.game().phase(), game::Phase::Countdown);
}

} // namespace
