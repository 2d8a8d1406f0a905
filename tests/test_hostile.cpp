// Hostile folders: whatever lies where GORVANTE.dat should be, or however the
// folder refuses to be written, the game plays on. A new record is either
// written and read back, or refused with a box naming the file and the reason
// while the record stays in memory and the file stays as it was; a damaged file
// is kept as GORVANTE.dat.bak before it is replaced. The real program, started
// in such a folder (and with its cues missing or broken), comes up and stays up.
#include "fixture.h"
#include "harness.h"
#include "records/score_file.h"
#include "unprivileged.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
const std::string Dat = "GORVANTE.dat";
const std::string Valid = " 100  200  300 \r\n";

// ---- the folder's making ------------------------------------------------------------------

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Root in a private mount namespace can make a real read-only or full file
// system; the mounts vanish with the test process.
bool canMount() {
    static const bool ok = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return ok;
}
std::vector<fs::path> mounted;
void mountTmpfs(const fs::path& dir) {
    ASSERT_EQ(::mount("gk-hostile", dir.c_str(), "tmpfs", 0, "size=64k,mode=0755"), 0) << std::strerror(errno);
    mounted.push_back(dir);
}
struct Unmount {
    ~Unmount() {
        for (const auto& dir : mounted) ::umount2(dir.c_str(), MNT_DETACH);
        mounted.clear();
    }
};

void hundredMegabytesOfSevens(const fs::path& p) {
    const std::string chunk(1 << 20, '7');
    std::ofstream out(p, std::ios::binary);
    for (int i = 0; i < 100; ++i) out.write(chunk.data(), chunk.size());
}

std::string garbage() {
    std::mt19937 rng(7);
    std::string bytes = "\xff\xfe";
    for (int i = 0; i < 4000; ++i) bytes += static_cast<char>(rng() & 0xff);
    return bytes;
}

// Fills the rest of a small file system, a page at a time, until it is full.
void fillUp(const fs::path& dir) {
    const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const std::string page(4096, 'x');
    while (::write(fd, page.data(), page.size()) > 0) {}
    ::close(fd);
}

// Files bigger than this fail with EFBIG instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// ---- what is there before and after ---------------------------------------------------------

// What lies at a path, without following a symlink or opening a FIFO.
struct Snapshot {
    fs::file_type type = fs::file_type::not_found;
    std::string link;
    std::uintmax_t size = 0;
    std::uint64_t hash = 0; // FNV-1a of a regular file's bytes
    bool operator==(const Snapshot&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << "type " << static_cast<int>(s.type) << " link '" << s.link << "' size " << s.size << " hash "
               << s.hash;
}

Snapshot snapshot(const fs::path& p) {
    Snapshot s;
    std::error_code ec;
    s.type = fs::symlink_status(p, ec).type();
    if (s.type == fs::file_type::symlink) s.link = fs::read_symlink(p, ec).string();
    if (s.type != fs::file_type::regular) return s;
    s.size = fs::file_size(p, ec);
    s.hash = 14695981039346656037ull;
    std::ifstream in(p, std::ios::binary);
    std::vector<char> chunk(1 << 20);
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0)
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            s.hash = (s.hash ^ static_cast<unsigned char>(chunk[i])) * 1099511628211ull;
    return s;
}

std::vector<std::string> strays(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().starts_with(Dat + ".tmp")) out.push_back(e.path().filename());
    return out;
}

// ---- the cases ---------------------------------------------------------------------------

enum class Outcome { Written, Refused };
enum class Needs { Nothing, Mount, MountOrNotRoot, Root };
enum class Cues { Good, Missing, Empty, NotWave };

struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;
    Outcome outcome = Outcome::Written;
    std::vector<std::string> reason; // a refusal names one of these
    bool backup = false;             // a damaged file, kept as GORVANTE.dat.bak
    std::string backupName = ".bak"; // or under this name, which the last box names
    Needs needs = Needs::Nothing;
    rlim_t fileSizeLimit = 0; // 0: none
    bool inGame = true, inProgram = true;
    Cues cues = Cues::Good;
};
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

std::optional<std::string> unavailable(Needs needs) {
    if (needs == Needs::Mount && !canMount()) return "needs root and mount";
    if (needs == Needs::Root && ::geteuid() != 0) return "needs root to act as another user";
    if (needs == Needs::MountOrNotRoot && ::geteuid() == 0 && !canMount())
        return "root writes into any folder, and mount is not available";
    return std::nullopt;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {.name = "no_file", .make = [](const fs::path&) {}},
        {.name = "valid_file", .make = [](const fs::path& d) { writeFile(d / Dat, Valid); }},
        {.name = "folder",
         .make = [](const fs::path& d) { fs::create_directory(d / Dat); },
         .outcome = Outcome::Refused,
         .reason = {"Is a directory"}},
        {.name = "fifo",
         .make = [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / Dat).c_str(), 0644), 0); },
         .outcome = Outcome::Refused,
         .reason = {"not a regular file"}},
        {.name = "symlink_to_dev_zero",
         .make = [](const fs::path& d) { fs::create_symlink("/dev/zero", d / Dat); },
         .outcome = Outcome::Refused,
         .reason = {"not a regular file"}},
        {.name = "hundred_megabytes_of_digits",
         .make = [](const fs::path& d) { hundredMegabytesOfSevens(d / Dat); },
         .backup = true},
        {.name = "binary_garbage", .make = [](const fs::path& d) { writeFile(d / Dat, garbage()); }, .backup = true},
        {.name = "numbers_beyond_32_bits",
         .make = [](const fs::path& d) { writeFile(d / Dat, "12 99999999999 -2147483649\r\n"); },
         .backup = true},
        {.name = "backup_name_taken_by_a_folder",
         .make =
             [](const fs::path& d) {
                 writeFile(d / Dat, "12 x 34\r\n");
                 fs::create_directory(d / (Dat + ".bak"));
             },
         .backup = true,
         .backupName = ".bak2",
         .inProgram = false},
        {.name = "read_only_folder",
         .make =
             [](const fs::path& d) {
                 if (canMount()) {
                     mountTmpfs(d);
                     writeFile(d / Dat, Valid);
                     ASSERT_EQ(::mount(nullptr, d.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
                 } else {
                     writeFile(d / Dat, Valid);
                     fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
                 }
             },
         .outcome = Outcome::Refused,
         .reason = {"Read-only file system", "Permission denied"},
         .needs = Needs::MountOrNotRoot},
        {.name = "full_disk",
         .make =
             [](const fs::path& d) {
                 mountTmpfs(d);
                 writeFile(d / Dat, Valid);
                 fillUp(d);
             },
         .outcome = Outcome::Refused,
         .reason = {"No space left on device"},
         .needs = Needs::Mount},
        {.name = "file_size_limit",
         .make = [](const fs::path& d) { writeFile(d / Dat, Valid); },
         .outcome = Outcome::Refused,
         .reason = {"File too large"},
         .fileSizeLimit = 8,
         .inProgram = false},
        // Another user's symlink to a file of the player's, hoping the backup copies it out.
        {.name = "symlink_owned_by_another_user",
         .make =
             [](const fs::path& d) {
                 writeFile(d / "private", "the player's secret\n");
                 fs::permissions(d / "private", fs::perms::owner_read | fs::perms::owner_write);
                 fs::create_symlink("private", d / Dat);
                 ASSERT_EQ(::lchown((d / Dat).c_str(), unprivileged::Uid, unprivileged::Gid), 0);
             },
         .outcome = Outcome::Refused,
         .reason = {"a symbolic link owned by another user"},
         .needs = Needs::Root,
         .inProgram = false},
        // A fixed process id (PID 1 in a sandbox) once gave every save the same temporary names.
        {.name = "leftovers_of_crashed_saves",
         .make =
             [](const fs::path& d) {
                 writeFile(d / Dat, Valid);
                 for (int n = 0; n <= 100; ++n) writeFile(d / (Dat + ".tmp1-" + std::to_string(n)), "1 2");
             },
         .inProgram = false},
        // A backup copy would need 256 MiB of a 64 KiB disk; the file is moved aside instead.
        {.name = "sparse_file_on_a_small_disk",
         .make =
             [](const fs::path& d) {
                 mountTmpfs(d);
                 writeFile(d / Dat, "12 x ");
                 fs::resize_file(d / Dat, 256 << 20);
             },
         .backup = true,
         .needs = Needs::Mount,
         .inProgram = false},
        {.name = "cues_missing", .make = [](const fs::path&) {}, .inGame = false, .cues = Cues::Missing},
        {.name = "cues_empty", .make = [](const fs::path&) {}, .inGame = false, .cues = Cues::Empty},
        {.name = "cues_not_wave", .make = [](const fs::path&) {}, .inGame = false, .cues = Cues::NotWave},
    };
    return all;
}

std::vector<Case> casesWhere(bool Case::*flag) {
    std::vector<Case> out;
    for (const Case& c : cases())
        if (c.*flag) out.push_back(c);
    return out;
}

// ---- in virtual time --------------------------------------------------------------------------

class HostileFolder : public testing::TestWithParam<Case> {};

TEST_P(HostileFolder, ANewRecordIsWrittenOrRefusedAloudAndNothingIsLost) {
    const Case& c = GetParam();
    if (const auto why = unavailable(c.needs)) GTEST_SKIP() << *why;
    const harness::Watchdog watchdog(60);
    fixture::World w("", false);
    const Unmount unmount;
    const fs::path file = w.dir.path / Dat, bak = w.dir.path / (Dat + ".bak");
    c.make(w.dir.path);
    if (HasFatalFailure()) return;
    const Snapshot before = snapshot(file), bakBefore = snapshot(bak);
    w.game.Load();
    const records::Records loaded{w.s.hiBeginner, w.s.hiNormal, w.s.hiMaster};

    long long score;
    {
        std::optional<FileSizeLimit> limit;
        if (c.fileSizeLimit) limit.emplace(c.fileSizeLimit);
        score = w.playPerfectGame(1);
    }
    ASSERT_TRUE(w.form.Picture1.visible);
    ASSERT_GT(score, loaded.beginner) << "the game must set a new record";
    EXPECT_EQ(w.s.hiBeginner, score) << "the record stays in memory";
    EXPECT_EQ(w.s.hiNormal, loaded.normal);
    EXPECT_EQ(w.s.hiMaster, loaded.master);
    EXPECT_EQ(strays(w.dir.path), std::vector<std::string>{});

    const auto& boxes = w.box.shown;
    const auto texts = w.box.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ハイスコア樹立！"), texts.end());
    const bool refused = !boxes.empty() && boxes.back().first.find(Dat) != std::string::npos &&
                         boxes.back().first.find("could not be saved") != std::string::npos;
    if (c.outcome == Outcome::Written) {
        EXPECT_FALSE(refused) << boxes.back().first;
        const auto again = records::ScoreFile(w.dir.path).load();
        EXPECT_TRUE(again.whole);
        EXPECT_EQ(again.values, (records::Records{static_cast<std::int32_t>(score), loaded.normal, loaded.master}));
        if (c.backup) {
            EXPECT_EQ(snapshot(w.dir.path / (Dat + c.backupName)), before)
                << "the damaged file is kept as " << c.backupName;
            if (c.backupName != ".bak") {
                EXPECT_NE(boxes.back().first.find(Dat + c.backupName), std::string::npos);
            }
        } else {
            EXPECT_EQ(snapshot(bak).type, fs::file_type::not_found) << "a sound file needs no backup";
        }
    } else {
        ASSERT_TRUE(refused) << "no box names " << Dat;
        const std::string& text = boxes.back().first;
        EXPECT_EQ(boxes.back().second, game::AppTitle);
        EXPECT_TRUE(std::any_of(c.reason.begin(), c.reason.end(), [&](const std::string& r) {
            return text.find(r) != std::string::npos;
        })) << text;
        EXPECT_EQ(snapshot(file), before) << "the file stays as it was";
        EXPECT_EQ(snapshot(bak), bakBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFolder, testing::ValuesIn(casesWhere(&Case::inGame)),
                         [](const auto& info) { return info.param.name; });

// ---- the real program --------------------------------------------------------------------------

void putCues(const fs::path& dir, Cues cues) {
    if (cues == Cues::Missing) return;
    fs::create_directory(dir / "wav");
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) {
        const fs::path to = dir / "wav" / name;
        if (cues == Cues::Good) fs::copy_file(fs::path(GK_SOURCE_DIR) / "wav" / name, to);
        if (cues == Cues::Empty) writeFile(to, "");
        if (cues == Cues::NotWave) writeFile(to, "RIFF\x10\0\0\0WAVEjunk, not a wave at all"s);
    }
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string threadsOf(pid_t pid) {
    std::string names;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec))
        names += readAll(task.path() / "comm");
    return names;
}

// The program, started in a folder with no display and no sound device.
class Program {
public:
    // asNobody: as the unprivileged user, with `runtime` (which that user owns) as its home too.
    Program(const fs::path& dir, const fs::path& runtime, const fs::path& err, bool asNobody = false) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (!v.starts_with("QT_QPA_PLATFORM=") && !v.starts_with("SDL_AUDIODRIVER=") &&
                !v.starts_with("XDG_RUNTIME_DIR=") && !(asNobody && v.starts_with("HOME=")))
                env.push_back(v);
        }
        env.push_back("QT_QPA_PLATFORM=offscreen");
        env.push_back("SDL_AUDIODRIVER=dummy");
        env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
        if (asNobody) env.push_back("HOME=" + runtime.string());
        std::vector<char*> envp;
        envp.reserve(env.size() + 1);
        for (auto& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);

        if (asNobody) {
            startAsNobody(dir, err, envp);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::string path = GK_PROGRAM;
        char* argv[] = {path.data(), nullptr};
        spawned_ = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() {
        if (running()) stop();
    }

    bool spawned() const { return spawned_; }
    pid_t pid() const { return pid_; }
    bool running() {
        if (!spawned_ || status_) return false;
        int st = 0;
        if (::waitpid(pid_, &st, WNOHANG) == pid_) status_ = st;
        return !status_;
    }
    std::optional<int> status() const { return status_; }

    // Waits in an event loop, if only a message box's at start-up.
    bool waiting() { return readAll("/proc/" + std::to_string(pid_) + "/wchan").find("poll") != std::string::npos; }

    // Up: its sound player's thread exists, so the event loop has run past the first
    // frame, and its main thread waits in the event loop, not in some read or open.
    bool up() {
        const std::string wchan = readAll("/proc/" + std::to_string(pid_) + "/wchan");
        return wchan.find("poll") != std::string::npos && threadsOf(pid_).find("gk-sound") != std::string::npos;
    }

    void stop() {
        ::kill(pid_, SIGTERM);
        int st = 0;
        ::waitpid(pid_, &st, 0);
        status_ = st;
    }

private:
    // posix_spawn cannot change the user, so fork: only system calls between fork and exec.
    void startAsNobody(const fs::path& dir, const fs::path& err, std::vector<char*>& envp) {
        const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const int out = ::open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        std::string path = unprivileged::reachable(GK_PROGRAM);
        char* argv[] = {path.data(), nullptr};
        // Written by the child into the program's stderr file, so a failure says why.
        const std::string cannot = "as uid " + std::to_string(unprivileged::Uid) + ": cannot start " + path + "\n";
        pid_ = ::fork();
        if (pid_ == 0) {
            if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 || ::chdir(dir.c_str()) != 0 ||
                !unprivileged::drop())
                ::_exit(127);
            ::execve(path.c_str(), argv, envp.data());
            [[maybe_unused]] const ssize_t n = ::write(2, cannot.data(), cannot.size());
            ::_exit(127);
        }
        ::close(in);
        ::close(out);
        spawned_ = pid_ > 0;
    }

    pid_t pid_ = -1;
    bool spawned_ = false;
    std::optional<int> status_;
};

class HostileProgramFolder : public testing::TestWithParam<Case> {};

TEST_P(HostileProgramFolder, TheProgramComesUpQuietlyAndLeavesTheFileAlone) {
    const Case& c = GetParam();
    if (const auto why = unavailable(c.needs)) GTEST_SKIP() << *why;
    const fixture::TempDir home, runtime;
    fs::permissions(runtime.path, fs::perms::owner_all);
    const fs::path dir = home.path / "folder", err = runtime.path / "stderr";
    fs::create_directory(dir);
    const Unmount unmount;
    c.make(dir);
    if (HasFatalFailure()) return;
    // Start-up plays no cue, so a mounted folder (too small, or read-only) may go without them.
    if (c.needs == Needs::Nothing) putCues(dir, c.cues);
    const Snapshot before = snapshot(dir / Dat), bakBefore = snapshot(dir / (Dat + ".bak"));

    Program program(dir, runtime.path, err);
    ASSERT_TRUE(program.spawned()) << GK_PROGRAM;
    // A real process in real time: poll until it waits in its event loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (program.running() && !program.up() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(program.running()) << "exited with status " << program.status().value_or(-1) << ":\n" << readAll(err);
    EXPECT_TRUE(program.up()) << "not in its event loop after 10 s; waits in "
                              << readAll("/proc/" + std::to_string(program.pid()) + "/wchan");
    program.stop();
    ASSERT_TRUE(program.status());
    EXPECT_TRUE(WIFSIGNALED(*program.status()) && WTERMSIG(*program.status()) == SIGTERM);
    EXPECT_EQ(readAll(err), "") << "stderr";
    EXPECT_EQ(snapshot(dir / Dat), before);
    EXPECT_EQ(snapshot(dir / (Dat + ".bak")), bakBefore);
    EXPECT_EQ(strays(dir), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileProgramFolder, testing::ValuesIn(casesWhere(&Case::inProgram)),
                         [](const auto& info) { return info.param.name; });

// A real process in real time: polls until it waits in its event loop (and,
// with `sound`, has started its sound player), for at most 10 s.
bool comesUp(Program& program, bool sound) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto up = [&] { return sound ? program.up() : program.waiting(); };
    while (program.running() && !up() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return program.running() && up();
}

// A folder the unprivileged player owns, and the folder the program keeps its runtime files in.
struct PlayersFolders {
    fixture::TempDir home, runtime;
    PlayersFolders() {
        fs::permissions(runtime.path, fs::perms::owner_all);
        for (const fs::path& p : {home.path, runtime.path}) ::chown(p.c_str(), unprivileged::Uid, unprivileged::Gid);
    }
};

// In a shared sticky folder like /tmp another user plants GORVANTE.dat, a
// symlink to the player's private file. The kernel's protected symlinks let it
// be followed (its owner owns the folder), so only the game's own rule keeps
// the file from being read, copied out or replaced.
TEST(HostileProgram, ASymlinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user and the player";
    const fixture::TempDir shared;
    fs::permissions(shared.path, fs::perms(01777));
    const PlayersFolders player;
    const fs::path secret = player.home.path / "private", link = shared.path / Dat;
    writeFile(secret, "SECRET=the player's\n");
    ASSERT_EQ(::chown(secret.c_str(), unprivileged::Uid, unprivileged::Gid), 0);
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(secret, link); // owned by root: another user than the player
    const Snapshot before = snapshot(link), secretBefore = snapshot(secret);
    // An access time older than the change time: any read of the file moves it (relatime).
    const timespec times[2] = {{1'000'000'000, 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, secret.c_str(), times, 0), 0);

    const fs::path err = player.runtime.path / "stderr";
    Program program(shared.path, player.runtime.path, err, true);
    ASSERT_TRUE(program.spawned()) << GK_PROGRAM;
    // The box that says the records cannot be read is up: its event loop runs.
    EXPECT_TRUE(comesUp(program, false)) << "status " << program.status().value_or(-1) << ":\n" << readAll(err);
    program.stop();
    // Qt's offscreen platform says this of every message box; the game says nothing.
    std::string said = readAll(err);
    for (const std::string qt = "This plugin does not support propagateSizeHints()\n"; said.find(qt) == 0;)
        said.erase(0, qt.size());
    EXPECT_EQ(said, "") << "stderr";
    EXPECT_EQ(snapshot(link), before);
    struct stat after {};
    ASSERT_EQ(::stat(secret.c_str(), &after), 0);
    EXPECT_EQ(after.st_atim.tv_sec, times[0].tv_sec) << "the program read the file through the link";
    EXPECT_EQ(snapshot(secret), secretBefore);
    EXPECT_EQ(snapshot(shared.path / (Dat + ".bak")).type, fs::file_type::not_found);
    EXPECT_EQ(strays(shared.path), std::vector<std::string>{});
}

// Two copies of the game in one folder, as the unprivileged player: both come
// up and neither writes the file before a record is set.
TEST(HostileProgram, TwoCopiesInOneFolderComeUpAndLeaveTheFileAlone) {
    const PlayersFolders player;
    writeFile(player.home.path / Dat, Valid);
    const Snapshot before = snapshot(player.home.path / Dat);
    const fs::path errA = player.runtime.path / "stderr-a", errB = player.runtime.path / "stderr-b";
    const bool asNobody = ::geteuid() == 0;
    Program a(player.home.path, player.runtime.path, errA, asNobody),
        b(player.home.path, player.runtime.path, errB, asNobody);
    ASSERT_TRUE(a.spawned() && b.spawned()) << GK_PROGRAM;
    EXPECT_TRUE(comesUp(a, true)) << readAll(errA);
    EXPECT_TRUE(comesUp(b, true)) << readAll(errB);
    a.stop();
    b.stop();
    EXPECT_EQ(readAll(errA), "");
    EXPECT_EQ(readAll(errB), "");
    EXPECT_EQ(snapshot(player.home.path / Dat), before);
    EXPECT_EQ(strays(player.home.path), std::vector<std::string>{});
}

} // namespace
