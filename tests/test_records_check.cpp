// Start-up, the title screen's MASTER display, and the record check at a game's end.
#include "fixture.h"
#include "records/files.h"
#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>
#ifndef _WIN32
// Permissions and ownership as POSIX has them; the Windows build leaves these cases out.
#include "unprivileged.h"
#endif

using fixture::Gate;
using fixture::World;

TEST(Startup, RecordsAndTheMasterDisplay) {
    struct Case {
        const char* file; // empty: no file
        game::i32 beginner, normal, master;
        bool masterShown;
    };
    const Case cases[] = {
        {"", 0, 0, 0, false},
        {" 41000  41000  0 \r\n", 41000, 41000, 0, true},
        {" 40999  41000  0 \r\n", 40999, 41000, 0, false},
        {" 41000  40999  0 \r\n", 41000, 40999, 0, false},
        {"41000,41000,5", 41000, 41000, 5, true},
        {"not a number", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        World w(c.file);
        EXPECT_EQ(w.s.hiBeginner, c.beginner);
        EXPECT_EQ(w.s.hiNormal, c.normal);
        EXPECT_EQ(w.s.hiMaster, c.master);
        EXPECT_EQ(w.form.Option3.visible, c.masterShown);
        EXPECT_EQ(w.form.Label13.visible, !c.masterShown);
    }
}

TEST(Startup, AScoreFileThatIsADirectoryCountsAsMissing) {
    World w("", false);
    std::filesystem::create_directory(w.dir.path / "GORVANTE.dat");
    w.game.Load();
    EXPECT_EQ(w.s.hiBeginner, 0);
    EXPECT_FALSE(w.form.Option3.visible);
}

TEST(RecordCheck, OnlyABetterScoreOfTheSameModeIsRecorded) {
    struct Case {
        const char* what;
        int option;
        long long score;
        bool recorded;
        const char* file; // after the game; empty: not written
    };
    const Case cases[] = {
        {"greater", 2, 30010, true, " 20000  30010  0 \r\n"},
        {"equal", 2, 30000, false, ""},
        {"less", 2, 100, false, ""},
        {"another mode's record", 1, 20001, true, " 20001  30000  0 \r\n"},
        {"a score of 0 beats nothing", 3, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.s.hiBeginner = 20000;
        w.s.hiNormal = 30000;
        w.endWithScore(c.option, c.score);
        const std::vector<std::string> boxes = w.box.texts();
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_EQ(boxes[0], "TIME OVER");
        EXPECT_EQ(boxes[1], "あなたのスコアは　" + std::to_string(c.score) + "　です。");
        EXPECT_EQ(boxes.size() == 3 && boxes[2] == "ハイスコア樹立！", c.recorded);
        EXPECT_EQ(w.dir.exists("GORVANTE.dat") ? w.dir.read("GORVANTE.dat") : "", c.file);
        EXPECT_TRUE(w.form.Picture1.visible);
    }
}

TEST(RecordCheck, TheRecordThatUnlocksMasterShowsItOnTheNextTitleScreen) {
    World w(" 41000  40000  0 \r\n");
    EXPECT_FALSE(w.form.Option3.visible);
    w.endWithScore(2, 41000);
    EXPECT_TRUE(w.form.Option3.visible);
    EXPECT_FALSE(w.form.Label13.visible);
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 41000  41000  0 \r\n");
}

TEST(RecordCheck, ARecordThatCannotBeWrittenIsReportedAndKept) {
    World w;
    std::filesystem::create_directory(w.dir.path / "GORVANTE.dat"); // the name is taken
    w.endWithScore(2, 500);
    const auto boxes = w.box.texts();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[2], "ハイスコア樹立！");
    EXPECT_NE(boxes[3].find("GORVANTE.dat"), std::string::npos) << boxes[3];
    EXPECT_EQ(w.s.hiNormal, 500);
    EXPECT_TRUE(std::filesystem::is_directory(w.dir.path / "GORVANTE.dat"));
}

TEST(RecordCheck, ADamagedFileIsBackedUpBeforeTheNewRecordReplacesIt) {
    World w("12 zz 7");
    EXPECT_EQ(w.s.hiBeginner, 12);
    w.endWithScore(2, 900);
    EXPECT_EQ(w.dir.read("GORVANTE.dat.bak"), "12 zz 7");
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 12  900  7 \r\n"); // a bad field spoils only itself
}

TEST(Title, ShowsTheTitleControlsAndLeavesTheRestAlone) {
    World w;
    w.startAndPlay(1);
    w.advance(1000);
    const int monster = w.shownMonster();
    w.timer(1).setInterval(0);
    w.timer(2).setInterval(0);
    w.game.Title();
    for (const char* shown :
         {"Picture1", "Frame1", "Option1", "Option2", "Command1", "Command2", "Command3", "Label13"})
        EXPECT_TRUE(w.form[shown].visible) << shown;
    EXPECT_FALSE(w.form.Option3.visible);
    EXPECT_TRUE(w.form.Option1.selected);
    EXPECT_EQ(w.shownMonster(), monster);
}

namespace {
const std::string CannotRead = "ハイスコアを読み込めませんでした。\nThe high scores could not be read.\n\n";
const std::string CannotSave = "ハイスコアを保存できませんでした。\nThe high score could not be saved.\n\n";
} // namespace

#ifndef _WIN32
namespace {
// A score file the game cannot use is reported once, at start-up, naming the
// file and the reason; then the game plays as before: records of 0, and a
// record it cannot save is reported after the record box.
void reportedOnceAtStartup(World& w, const std::string& reason) {
    w.game.Load();
    ASSERT_EQ(w.box.texts(), std::vector<std::string>{CannotRead + reason});
    EXPECT_EQ(w.box.shown[0].second, game::AppTitle);
    EXPECT_EQ(w.s.hiBeginner, 0);
    EXPECT_FALSE(w.form.Option3.visible);
    w.box.shown.clear();
    w.endWithScore(2, 500);
    const auto boxes = w.box.texts();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[2], "ハイスコア樹立！");
    EXPECT_EQ(boxes[3], CannotSave + reason);
    EXPECT_EQ(w.s.hiNormal, 500);
}
} // namespace

// The browser's file system has one user and grants every permission.
constexpr bool OneUserFileSystem =
#ifdef __EMSCRIPTEN__
    true;
#else
    false;
#endif

TEST(Startup, AnUnreadableScoreFileIsReportedOnce) {
    if (OneUserFileSystem) GTEST_SKIP() << "the browser's file system has no permissions to refuse";
    World w("", false);
    const auto file = w.dir.path / "GORVANTE.dat";
    std::ofstream(file) << " 41000  41000  0 \r\n";
    std::filesystem::permissions(file, std::filesystem::perms::none);
    unprivileged::run([&] { reportedOnceAtStartup(w, "GORVANTE.dat: Permission denied"); });
}

TEST(Startup, ASymlinkAnotherUserOwnsIsReportedOnce) {
    if (OneUserFileSystem) GTEST_SKIP() << "the browser's file system has no other users";
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a symlink another user owns";
    World w("", false);
    const auto file = w.dir.path / "GORVANTE.dat";
    std::filesystem::create_symlink("/etc/hostname", file);
    ASSERT_EQ(::lchown(file.c_str(), unprivileged::Uid, unprivileged::Gid), 0);
    reportedOnceAtStartup(w, "GORVANTE.dat: a symbolic link owned by another user, not followed");
}

#endif

// The record is on disk before its box shows, so a session that ends while
// the box is up keeps it; a failed save is reported after the box.
// Already while the game-over boxes wait, so a session that ends behind any of them keeps it.
TEST(RecordCheck, TheRecordIsSavedBeforeItsBoxShows) {
    World w(" 100  200  300 \r\n");
    std::vector<std::string> onDisk;
    w.box.whileOpen = [&] { onDisk.push_back(w.dir.read("GORVANTE.dat")); };
    w.endWithScore(2, 900);
    EXPECT_EQ(w.box.texts(),
              (std::vector<std::string>{"TIME OVER", "あなたのスコアは　900　です。", "ハイスコア樹立！"}));
    EXPECT_EQ(onDisk, std::vector<std::string>(3, " 100  900  300 \r\n"));
}

// Another copy of the game in the same folder saved records since this one
// started: the save keeps them, memory takes them, and a score that no longer
// beats the record is not announced as one.
TEST(RecordCheck, RecordsAnotherCopySetAreKeptAndTaken) {
    const struct {
        const char* what;
        records::Records other; // saved by the other copy meanwhile
        long long score;        // ours, in NORMAL
        records::Records after;
        bool announced;
    } cases[] = {
        {"another mode", {5000, 0, 0}, 500, {5000, 500, 0}, true},
        {"lower in ours", {0, 300, 0}, 500, {0, 500, 0}, true},
        {"higher in ours", {0, 900, 0}, 500, {0, 900, 0}, false},
        {"unlocking MASTER", {41000, 0, 7}, 41000, {41000, 41000, 7}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        ASSERT_EQ(records::ScoreFile(w.dir.path).save(c.other), std::nullopt);
        w.endWithScore(2, c.score);
        EXPECT_EQ((records::Records{w.s.hiBeginner, w.s.hiNormal, w.s.hiMaster}), c.after);
        EXPECT_EQ(w.dir.read("GORVANTE.dat"), records::formatRecords(c.after));
        const auto boxes = w.box.texts();
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "ハイスコア樹立！"), c.announced ? 1 : 0);
        EXPECT_EQ(boxes.size(), c.announced ? 3u : 2u);
        EXPECT_EQ(w.form.Option3.visible, records::MasterUnlocked(c.after));
    }
}

// ---- the folder's lock and a slow disk ---------------------------------------------

namespace {
using namespace std::chrono_literals;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr const char* NoSecondThread = "the browser build saves on the game's own thread";
#else
constexpr const char* NoSecondThread = nullptr;
#endif

// A copy whose saves stop midway at `gate`; it waits for nothing, so the game plays on at once.
World::Options haltingAt(const std::string& bytes = "", const std::filesystem::path& folder = {}) {
    return {.scoreFileBytes = bytes, .load = false, .fileWait = 0ms, .folder = folder};
}
void loadNow(World& w) {
    w.game.Load();
    ASSERT_TRUE(w.game.awaitFileWork(30s));
}
} // namespace

// Copy A is stopped inside its save (a slow disk); copy B sets and announces
// a record meanwhile. B's save waits for the lock instead of writing without
// it, and reads the file again once A is done: both records are kept.
TEST(TheFoldersLock, ARecordAnnouncedByOneCopyIsInTheFileWhenBothHaveEnded) {
    if (NoSecondThread) GTEST_SKIP() << NoSecondThread;
    World a(haltingAt(" 5  10  0 \r\n"));
    Gate gate;
    a.scoreFile.whileLocked = [&] { gate.pass(); };
    loadNow(a);
    World b(World::Options{.folder = a.folder});
    a.endWithScore(1, 20);
    gate.waitUntilReached();
    b.endWithScore(2, 30);
    EXPECT_EQ(a.box.texts().back(), "ハイスコア樹立！");
    EXPECT_EQ(b.box.texts().back(), "ハイスコア樹立！");
    EXPECT_EQ(b.s.hiNormal, 30);
    EXPECT_EQ(a.dir.read("GORVANTE.dat"), " 5  10  0 \r\n");
    gate.open();
    a.clickOn(a.form.Command1); // END
    b.clickOn(b.form.Command1);
    EXPECT_TRUE(a.quit && b.quit);
    EXPECT_EQ(a.dir.read("GORVANTE.dat"), " 20  30  0 \r\n");
    EXPECT_EQ(b.s.hiBeginner, 20) << "the other copy's record comes back with the save";
    EXPECT_EQ(a.box.texts().size(), 3u);
    EXPECT_EQ(b.box.texts().size(), 3u);
}

// Another copy holds the lock for 10 s: the record's boxes show at once, the
// next game runs at its timers' pace, and the record lands once the lock is free.
TEST(TheFoldersLock, WhileAnotherCopyHoldsItTheGamePlaysOnAndTheRecordLandsWhenItIsFree) {
    if (NoSecondThread) GTEST_SKIP() << NoSecondThread;
    World w(" 5  10  0 \r\n");
    std::optional<records::files::FolderLock> other(std::in_place, w.folder / "GORVANTE.dat", 0ms);
    ASSERT_TRUE(other->held());
    w.endWithScore(2, 30);
    EXPECT_EQ(w.box.texts(),
              (std::vector<std::string>{"TIME OVER", "あなたのスコアは　30　です。", "ハイスコア樹立！"}));
    EXPECT_EQ(w.s.hiNormal, 30);
    EXPECT_TRUE(w.form.Picture1.visible);
    w.startAndPlay(2);
    const long long clock = w.game.time();
    w.advance(10'000);
    EXPECT_EQ(w.game.time(), clock - 25) << "the clock ticks every 400 ms";
    EXPECT_EQ(w.game.phase(), game::Phase::Play);
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 5  10  0 \r\n");
    other.reset();
    EXPECT_TRUE(w.game.awaitFileWork(30s));
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 5  30  0 \r\n");
    EXPECT_EQ(w.box.texts().size(), 3u) << "a save that lands says nothing";
}

// A save that a slow disk holds up fails once it goes on: the failure is told
// when it is known, after the record's own boxes, never among them.
TEST(TheFoldersLock, ASaveHeldUpTellsItsFailureWhenKnownAndKeepsTheBoxesInOrder) {
    if (NoSecondThread) GTEST_SKIP() << NoSecondThread;
    for (const bool duringTheBoxes : {false, true}) {
        SCOPED_TRACE(duringTheBoxes ? "known while the game-over boxes wait" : "known during the next game");
        World w(haltingAt());
        Gate gate;
        w.scoreFile.whileLocked = [&] {
            gate.pass();
            std::filesystem::create_directory(w.folder / "GORVANTE.dat");
        };
        loadNow(w);
        if (duringTheBoxes) {
            w.box.whileOpen = [&] {
                w.box.whileOpen = nullptr;
                gate.waitUntilReached();
                gate.open();
                w.game.awaitFileWork(30s); // the news arrives inside the box's loop
            };
        }
        w.endWithScore(2, 500);
        if (!duringTheBoxes) {
            EXPECT_EQ(w.box.texts().size(), 3u);
            w.startAndPlay(2);
            w.advance(2000);
            gate.waitUntilReached();
            gate.open();
            EXPECT_TRUE(w.game.awaitFileWork(30s));
        }
        const auto boxes = w.box.texts();
        ASSERT_EQ(boxes.size(), 4u);
        EXPECT_EQ(boxes[0], "TIME OVER");
        EXPECT_EQ(boxes[2], "ハイスコア樹立！");
        EXPECT_EQ(boxes[3].rfind(CannotSave + "GORVANTE.dat: ", 0), 0u) << boxes[3];
        EXPECT_EQ(w.s.hiNormal, 500);
    }
}

namespace {
// Opens a gate once the window is hidden: END has begun, and waits.
class OpensWhenHidden : public model::WindowListener {
public:
    explicit OpensWhenHidden(Gate& gate) : gate_(gate) {}
    void widgetChanged(const model::Widget&, model::Change) override {}
    void windowShown(bool visible) override {
        if (visible) return;
        const std::lock_guard lock(m_);
        hidden_ = true;
        cv_.notify_all();
    }
    // On a thread of its own, so that END is already waiting when the gate opens.
    void openOnceHidden() {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return hidden_; });
        gate_.open();
    }

private:
    Gate& gate_;
    std::mutex m_;
    std::condition_variable cv_;
    bool hidden_ = false;
};
} // namespace

// The game waits for nothing while it plays, but END waits its own, longer
// while for a save a slow disk holds up: the record is in the file when the
// program ends.
TEST(TheFoldersLock, EndWaitsItsOwnTimeForASaveASlowDiskHoldsUp) {
    if (NoSecondThread) GTEST_SKIP() << NoSecondThread;
    World w(World::Options{.load = false, .fileWait = 0ms, .fileWaitAtEnd = 30s});
    Gate gate;
    w.scoreFile.whileLocked = [&] { gate.pass(); };
    loadNow(w);
    w.endWithScore(2, 500);
    gate.waitUntilReached();
    EXPECT_FALSE(w.dir.exists("GORVANTE.dat"));
    OpensWhenHidden end(gate);
    w.form.setListener(&end);
    std::thread opener([&] { end.openOnceHidden(); });
    testing::internal::CaptureStderr();
    w.clickOn(w.form.Command1); // END
    const std::string said = testing::internal::GetCapturedStderr();
    opener.join();
    w.form.setListener(nullptr);
    EXPECT_TRUE(w.quit);
    EXPECT_EQ(said, "");
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 0  500  0 \r\n");
}
