// One run built from what a platform gives: every input enters the door once,
// brings the timers up to the clock once and re-arms the clock once, however
// many timers it starts and stops; the keeper's wake and the end's reports
// reach the platform's own hooks.
#include "fixture.h"
#include "game/assembly.h"
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vk = model::vk;

namespace {

// A platform whose clock counts how often it is read and re-armed.
struct CountingPlatform {
    fixture::TempDir dir;
    fixture::RecordingSound sound;
    fixture::RecordingBox box;
    game::Millis now = 0;
    int clockReads = 0, wakeUps = 0, afterInputs = 0;
    std::optional<game::Millis> armedFor;
    std::vector<std::string> reports;
    std::mutex m;
    std::condition_variable posted;
    std::vector<std::function<void()>> work; // posted from the score file's thread

    game::Platform platform() {
        return {.sound = sound,
                .box = box,
                .recordsFolder = dir.path,
                .clock =
                    [this] {
                        ++clockReads;
                        return now;
                    },
                .wakeAt =
                    [this](std::optional<game::Millis> due) {
                        ++wakeUps;
                        armedFor = due;
                    },
                .post =
                    [this](std::function<void()> f) {
                        const std::lock_guard lock(m);
                        work.push_back(std::move(f));
                        posted.notify_all();
                    },
                .report = [this](const std::string& text) { reports.push_back(text); },
                .afterInput = [this] { ++afterInputs; }};
    }
    void resetCounts() { clockReads = wakeUps = afterInputs = 0; }
};

struct OneRun {
    CountingPlatform p;
    game::Assembly run{p.platform()};
    // The clock's own wake-ups, as the platform delivers them, until `t`.
    void wakeUntil(game::Millis t) {
        while (p.armedFor && *p.armedFor <= t) {
            p.now = *p.armedFor;
            run.door.tick();
        }
        p.now = t;
    }
    void startAndPlay() {
        EXPECT_TRUE(run.start());
        run.door.click(run.form.Option2);
        run.door.click(run.form.Command3);
        wakeUntil(p.now + 4000);
    }
    int shownMonster() const {
        for (int i = 0; i < 9; ++i)
            if (run.form.E[i]->visible) return i;
        return -1;
    }
};

struct Input {
    const char* what;
    std::function<void(OneRun&)> give;
};

void pressOn(OneRun& r, const model::Widget& w, bool release) {
    const model::Rect box = r.run.form.absolute(w);
    if (release) r.run.door.release(r.run.form, box.left + box.width / 2, box.top + box.height / 2);
    else r.run.door.press(r.run.form, box.left + box.width / 2, box.top + box.height / 2);
}

} // namespace

// A strike starts the hit flash and moves the gauges: many timers change, and
// a second of play runs in one catch-up, yet the clock is armed once.
TEST(Assembly, EachInputEntersOnceCatchesUpOnceAndReArmsOnce) {
    const std::vector<Input> inputs = {
        {"the press on the monster", [](OneRun& r) { pressOn(r, *r.run.form.E[r.shownMonster()], false); }},
        {"the release on the monster", [](OneRun& r) { pressOn(r, *r.run.form.E[r.shownMonster()], true); }},
        {"a key", [](OneRun& r) { r.run.door.key(r.run.form, nullptr, vk::Up); }},
        {"the clock's wake-up a second late",
         [](OneRun& r) {
             r.p.now += 1000;
             r.run.door.tick();
         }},
        {"the About window from the menu", [](OneRun& r) { r.run.door.menu(game::Menu::Version); }},
        {"its OK", [](OneRun& r) { r.run.door.click((*r.run.game.form3())["cmdOK"]); }},
    };
    OneRun r;
    r.startAndPlay();
    r.wakeUntil(r.p.now + 3000);
    while (r.shownMonster() < 0) r.wakeUntil(r.p.now + 10);
    for (const Input& in : inputs) {
        r.p.resetCounts();
        in.give(r);
        EXPECT_EQ(r.p.afterInputs, 1) << in.what << ": door entries";
        EXPECT_EQ(r.p.clockReads, 1) << in.what << ": catch-ups";
        EXPECT_EQ(r.p.wakeUps, 1) << in.what << ": re-arms of the clock";
        EXPECT_EQ(r.p.armedFor, r.run.door.nextWake()) << in.what;
    }
    EXPECT_GT(r.run.game.score(), 0) << "the strike missed";
}

// A box opened inside an input waits with the clock armed, so its wait keeps
// the timers going.
TEST(Assembly, ABoxWaitsWithTheClockArmed) {
    OneRun r;
    r.startAndPlay();
    int armedBeforeTheBox = -1;
    bool armedForTheNextTick = false;
    r.p.box.whileOpen = [&] {
        if (armedBeforeTheBox >= 0) return;
        armedBeforeTheBox = r.p.wakeUps;
        armedForTheNextTick = r.p.armedFor == r.run.door.nextWake();
    };
    r.run.form.Nokori.setCaption("1");
    r.p.resetCounts();
    r.p.now += 1000;
    r.run.door.tick();
    ASSERT_FALSE(r.p.box.shown.empty()) << "the time did not run out";
    EXPECT_EQ(r.p.box.shown.front().first, "TIME OVER");
    EXPECT_EQ(armedBeforeTheBox, 1);
    EXPECT_TRUE(armedForTheNextTick);
}

// A box that does not block (Qt's) is answered from the event loop, after
// show() returned: the game goes on from the answer as from an input, once.
TEST(Assembly, AnAnswerAfterTheBoxReturnedEntersTheDoorOnce) {
    OneRun r;
    r.p.box.hold = true;
    r.startAndPlay();
    r.run.form.Nokori.setCaption("1");
    r.wakeUntil(r.p.now + 1000);
    ASSERT_EQ(r.p.box.openTexts(), std::vector<std::string>{"TIME OVER"});
    r.p.now += 500;
    r.p.resetCounts();
    r.p.box.answer();
    EXPECT_EQ(r.p.box.openTexts(), std::vector<std::string>{"あなたのスコアは　0　です。"});
    EXPECT_EQ(r.p.afterInputs, 1);
    EXPECT_EQ(r.p.clockReads, 1);
    EXPECT_EQ(r.p.wakeUps, 2) << "armed before the next box, and after the answer";
    r.p.resetCounts();
    r.p.box.answer();
    EXPECT_TRUE(r.run.form.Command3.visible) << "no title screen after the last answer";
    EXPECT_EQ(r.p.afterInputs, 1);
    EXPECT_EQ(r.p.wakeUps, 1);
    EXPECT_EQ(r.p.armedFor, r.run.door.nextWake());
}

// The score file's thread wakes the game through the platform's post, and the
// work posted enters the door on the game's thread.
TEST(Assembly, TheKeepersWakeLandsAtTheDoor) {
    OneRun r;
    r.run.start();
    {
        std::unique_lock lock(r.p.m);
        ASSERT_TRUE(r.p.posted.wait_for(lock, std::chrono::seconds(30), [&] { return !r.p.work.empty(); }))
            << "the start-up read woke nothing";
    }
    std::vector<std::function<void()>> work;
    {
        const std::lock_guard lock(r.p.m);
        work.swap(r.p.work);
    }
    r.p.resetCounts();
    for (auto& f : work) f();
    EXPECT_EQ(r.p.afterInputs, static_cast<int>(work.size()));
    EXPECT_EQ(r.p.wakeUps, static_cast<int>(work.size()));
}

// The end of the run (SIGTERM's END while a box is up) with a failed save
// still to tell: no box can show it any more, so the platform's report says
// it, not the rules' own standard error.
TEST(Assembly, WhatNoBoxCanShowAtTheEndGoesToThePlatformsReport) {
    OneRun r;
    std::filesystem::create_directory(r.p.dir.path / "GORVANTE.dat"); // read and saved over, both fail
    r.startAndPlay();
    r.run.form.Sco.setCaption("5000");
    r.run.form.Nokori.setCaption("1");
    r.p.box.whileOpen = [&] {
        if (r.p.box.shown.back().first == "TIME OVER") r.run.door.menu(game::Menu::End);
    };
    r.wakeUntil(r.p.now + 1000);
    ASSERT_EQ(r.p.reports.size(), 1u) << "the box texts: " << testing::PrintToString(r.p.box.texts());
    EXPECT_TRUE(r.p.reports.front().starts_with("ハイスコアを保存できませんでした。")) << r.p.reports.front();
    EXPECT_FALSE(r.run.door.nextWake()) << "the clock is armed after the end";
}
