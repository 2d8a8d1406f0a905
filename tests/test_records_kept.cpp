// A record announced is a record kept: whatever holds the lock, kills the
// program, or makes the first read late, and on a file system without locks.
#include "fixture.h"
#include "records/files.h"
#include "records/score_file.h"
#include "records/score_keeper.h"
#include "unprivileged.h"
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using fixture::World;
using records::Records;

// While set, flock fails as it does on a network mount without a lock daemon.
bool noLocks = false;
// While set, the next flock call stops there: the keeper's next try at the
// lock, the only one made while a test holds the lock and waits.
std::atomic<fixture::Gate*> holdNextTry{nullptr};
} // namespace

// The program's own flock calls come here first.
extern "C" int flock(int fd, int operation) {
    if (noLocks) {
        errno = ENOLCK;
        return -1;
    }
    if (fixture::Gate* gate = holdNextTry.exchange(nullptr)) gate->pass();
    static const auto real = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    return real(fd, operation);
}

namespace {

std::vector<fs::path> journalsIn(const fs::path& folder) { return records::files::journals(folder / "GORVANTE.dat"); }

// Another copy holds the lock through END: END does not wait for it, the
// record waits in a journal, and the next start lands it in the file.
TEST(ARecordKept, EndWhileAnotherCopyHoldsTheLockLosesNothing) {
    World w(" 5  10  0 \r\n");
    std::optional<records::files::FolderLock> other(std::in_place, w.folder / "GORVANTE.dat", 0ms);
    ASSERT_TRUE(other->held());
    w.endWithScore(2, 30);
    EXPECT_EQ(w.box.texts().back(), "ハイスコア樹立！");
    EXPECT_EQ(journalsIn(w.folder).size(), 1u) << "kept beside the file before it was told";
    testing::internal::CaptureStderr();
    w.clickOn(w.form.Command1); // END
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "kept, so nothing to wait for nor to say";
    // Nothing is left to wait for, so the run ends at once, its window with it
    // (a save still under way hides the windows first: TheFoldersLock.EndWaits...).
    EXPECT_TRUE(w.quit);
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 5  10  0 \r\n");
    other.reset();

    World next(World::Options{.folder = w.folder});
    EXPECT_EQ(next.s.hiNormal, 30) << "the title shows it at once";
    ASSERT_TRUE(next.game.awaitFileWork(30s));
    EXPECT_EQ(next.dir.read("GORVANTE.dat"), "");
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 5  30  0 \r\n");
    EXPECT_TRUE(journalsIn(w.folder).empty());
    EXPECT_EQ(next.box.texts().size(), 0u);
}

// A copy killed while its save waits for the lock: its journal is whole, and
// any copy's next save folds it in, the lowest records never winning.
TEST(ARecordKept, AKillWhileTheSaveWaitsLosesNothing) {
    fixture::TempDir dir;
    dir.write("GORVANTE.dat", " 5  10  0 \r\n");
    std::optional<records::files::FolderLock> other(std::in_place, dir.path / "GORVANTE.dat", 0ms);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t copy = ::fork();
    ASSERT_GE(copy, 0);
    if (copy == 0) {
        records::ScoreKeeper keeper{records::ScoreFile(dir.path)};
        keeper.save({7, 40, 0});
        keeper.settle(30s);
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "k", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    other.reset();

    records::ScoreFile next(dir.path);
    const auto loaded = next.load();
    EXPECT_TRUE(loaded.pending);
    EXPECT_EQ(loaded.values, (Records{7, 40, 0}));
    const auto saved = next.store({6, 0, 3}, 0ms);
    EXPECT_EQ(saved.failure, std::nullopt);
    EXPECT_EQ(saved.values, (Records{7, 40, 3}));
    EXPECT_EQ(dir.read("GORVANTE.dat"), " 7  40  3 \r\n");
    EXPECT_TRUE(journalsIn(dir.path).empty());
}

// Journals the game did not write, or another user did, raise nothing.
TEST(ARecordKept, OnlyTheGamesOwnWholeJournalsAreFoldedIn) {
    fixture::TempDir dir;
    dir.write("GORVANTE.dat", " 5  10  0 \r\n");
    const std::string name = "GORVANTE.dat.pending-00000000000000a";
    dir.write(name + "1", " 99  99  99 \r\n");                                                  // no head line
    dir.write(name + "2", "GORVANTE KELDRO pending records\r\n 99  99 \r\n");                   // not whole
    dir.write("GORVANTE.dat.pending-x", "GORVANTE KELDRO pending records\r\n 99  99  99 \r\n"); // not its name
    const auto loaded = records::ScoreFile(dir.path).load();
    EXPECT_FALSE(loaded.pending);
    EXPECT_EQ(loaded.values, (Records{5, 10, 0}));
    if (::geteuid() != 0) return;
    const fs::path foreign = dir.path / (name + "3");
    dir.write(name + "3", "GORVANTE KELDRO pending records\r\n 99  99  99 \r\n");
    ASSERT_EQ(::chown(foreign.c_str(), unprivileged::Uid, unprivileged::Gid), 0);
    EXPECT_EQ(records::ScoreFile(dir.path).load().values, (Records{5, 10, 0}));
    EXPECT_EQ(records::ScoreFile(dir.path).store({1, 1, 1}, 0ms).values, (Records{5, 10, 1}));
    EXPECT_TRUE(fs::exists(foreign)) << "another user's file is not the game's to remove";
}

// Locking the folder needs only the right to read it, which anyone may have:
// the lock is a file of the player's own that no one else can open.
TEST(ARecordKept, AnotherUserHoldingTheFolderBlocksNoSave) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run a second user";
    fixture::TempDir dir;
    fs::permissions(dir.path, fs::perms(0755));
    dir.write("GORVANTE.dat", " 5  10  0 \r\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t intruder = ::fork();
    ASSERT_GE(intruder, 0);
    if (intruder == 0) {
        const int folder = ::open(dir.path.c_str(), O_RDONLY | O_DIRECTORY);
        const bool held = unprivileged::drop() && folder >= 0 && ::flock(folder, LOCK_EX) == 0;
        [[maybe_unused]] const ssize_t n = ::write(ready[1], held ? "y" : "n", 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    const auto saved = records::ScoreFile(dir.path).store({20, 0, 0}, 0ms);
    ::kill(intruder, SIGKILL);
    ::waitpid(intruder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(held, 'y') << "the other user could not lock the folder";
    EXPECT_FALSE(saved.busy);
    EXPECT_EQ(saved.failure, std::nullopt);
    EXPECT_EQ(dir.read("GORVANTE.dat"), " 20  10  0 \r\n");
}

// A file system that keeps no locks saves with the merge alone, as the
// game always did before it locked.
TEST(ARecordKept, AFileSystemWithoutLocksStillSaves) {
    World w(" 5  10  0 \r\n");
    noLocks = true;
    w.endWithScore(2, 30);
    noLocks = false;
    const auto boxes = w.box.texts();
    EXPECT_EQ(boxes.back(), "ハイスコア樹立！");
    EXPECT_EQ(boxes.size(), 3u) << boxes.back();
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 5  30  0 \r\n");
}

// With the start-up read held up, a score below the stored record is not
// announced; one above it is, once the read lands, after the game's own boxes.
TEST(ARecordKept, ALateFirstReadAnnouncesOnlyARealRecord) {
    for (const long long score : {20LL, 9000LL}) {
        SCOPED_TRACE(score);
        World w(World::Options{.scoreFileBytes = " 0  7000  0 \r\n", .load = false, .fileWait = 0ms});
        fixture::Gate read; // the first read, held up as on a slow network folder
        w.scoreFile.whileReading = [&] { read.pass(); };
        w.game.Load();
        w.endWithScore(2, score);
        EXPECT_EQ(w.box.texts().size(), 2u) << "nothing told before the file is known";
        read.open();
        ASSERT_TRUE(w.game.awaitFileWork(30s));
        const auto boxes = w.box.texts();
        EXPECT_EQ(boxes.size(), score > 7000 ? 3u : 2u) << testing::PrintToString(boxes);
        if (score > 7000) {
            EXPECT_EQ(boxes.back(), "ハイスコア樹立！");
        }
        EXPECT_EQ(w.s.hiNormal, std::max(7000LL, score));
        EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 0  " + std::to_string(std::max(7000LL, score)) + "  0 \r\n");
    }
}

// The start-up read lands behind the game-over boxes while the record's save
// still waits for another copy's lock: the record set meanwhile stays in
// memory, on the title and in its box, rather than the file's older one.
TEST(ARecordKept, ALateFirstReadKeepsTheRecordSetMeanwhile) {
    fixture::Gate read, landed; // `landed` passes once the keeper has handed the read over
    World w(World::Options{.scoreFileBytes = " 0  7000  0 \r\n", .load = false, .fileWait = 0ms});
    std::optional<records::files::FolderLock> other(std::in_place, w.folder / "GORVANTE.dat", 0ms);
    ASSERT_TRUE(other->held());
    w.scoreFile.whileReading = [&] { read.pass(); };
    w.game.onFileWork([&] { landed.open(); });
    w.game.Load();
    bool behindTheBoxes = false;
    w.box.whileOpen = [&] {
        if (std::exchange(behindTheBoxes, true)) return;
        read.open();
        landed.pass();
        w.game.fileWorkDone(); // the news arrives inside the box's loop
    };
    w.endWithScore(2, 9000);
    EXPECT_EQ(w.box.texts(),
              (std::vector<std::string>{"TIME OVER", "あなたのスコアは　9000　です。", "ハイスコア樹立！"}));
    EXPECT_EQ(w.s.hiNormal, 9000);
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 0  7000  0 \r\n") << "the save still waits for the lock";
    other.reset();
    ASSERT_TRUE(w.game.awaitFileWork(30s));
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 0  9000  0 \r\n");
}

// ---- saves the lock keeps out ------------------------------------------------

// The keeper tries the lock again on its own, often enough that a save lands
// soon after another copy lets go. The bound is many times what a try a few
// times a second takes, and what a try every few seconds never makes.
TEST(ASaveKeptOut, LandsSoonAfterTheLockIsFreed) {
    fixture::TempDir dir;
    dir.write("GORVANTE.dat", " 5  10  0 \r\n");
    std::optional<records::files::FolderLock> other(std::in_place, dir.path / "GORVANTE.dat", 0ms);
    ASSERT_TRUE(other->held());
    std::mutex m;
    std::condition_variable cv;
    bool landed = false;
    records::ScoreKeeper keeper{records::ScoreFile(dir.path)};
    keeper.onDone([&] {
        const std::lock_guard lock(m);
        landed = true;
        cv.notify_all();
    });
    keeper.save({7, 40, 0});
    keeper.settle(30s); // until the first try has found the lock held
    ASSERT_EQ(dir.read("GORVANTE.dat"), " 5  10  0 \r\n");
    other.reset();
    std::unique_lock lock(m);
    EXPECT_TRUE(cv.wait_for(lock, 1s, [&] { return landed; })) << "nothing asked the keeper to try again";
    lock.unlock();
    EXPECT_EQ(dir.read("GORVANTE.dat"), " 7  40  0 \r\n");
}

// Saves asked for while the first waits to try the lock again, and while it
// tries it, are all kept in its journal and land with it.
TEST(ASaveKeptOut, TakesTheSavesAskedForMeanwhile) {
    fixture::TempDir dir;
    dir.write("GORVANTE.dat", " 5  10  0 \r\n");
    std::optional<records::files::FolderLock> other(std::in_place, dir.path / "GORVANTE.dat", 0ms);
    ASSERT_TRUE(other->held());
    records::ScoreKeeper keeper{records::ScoreFile(dir.path)};
    keeper.save({7, 0, 0});
    keeper.settle(30s);
    keeper.save({0, 40, 0}); // while the keeper waits to try again
    keeper.settle(30s);
    fixture::Gate trying;
    holdNextTry = &trying;
    trying.waitUntilReached();
    keeper.save({0, 0, 3}); // while it tries
    trying.open();
    keeper.settle(30s);
    EXPECT_EQ(records::ScoreFile(dir.path).load().values, (Records{7, 40, 3})) << "the journal holds them all";
    other.reset();
    ASSERT_TRUE(keeper.finish(30s));
    EXPECT_EQ(dir.read("GORVANTE.dat"), " 7  40  3 \r\n");
    EXPECT_TRUE(journalsIn(dir.path).empty());
}

// A second record set while the first still waits for another copy's lock
// takes its place in the journal: after END and a restart, the new one is there.
TEST(ASaveKeptOut, ASecondRecordWhileTheFirstWaitsIsTheOneKept) {
    World w(" 5  10  0 \r\n");
    std::optional<records::files::FolderLock> other(std::in_place, w.folder / "GORVANTE.dat", 0ms);
    ASSERT_TRUE(other->held());
    w.endWithScore(2, 30);
    w.endWithScore(2, 50);
    EXPECT_EQ(w.box.texts().back(), "ハイスコア樹立！");
    EXPECT_EQ(w.box.texts().size(), 6u);
    testing::internal::CaptureStderr();
    w.clickOn(w.form.Command1); // END
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(w.quit);
    other.reset();

    World next(World::Options{.folder = w.folder});
    EXPECT_EQ(next.s.hiNormal, 50);
    ASSERT_TRUE(next.game.awaitFileWork(30s));
    EXPECT_EQ(w.dir.read("GORVANTE.dat"), " 5  50  0 \r\n");
}

} // namespace
