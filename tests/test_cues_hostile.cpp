// Cues under attack in the real program: a FIFO put in a cue's place (wav/a.wav, the
// High Score cue, and wav/d.wav, the GO! cue) must never hang the game. The program runs
// on an Xvfb of the test's own and is clicked through xdotool, as a player would.
#include "fixture.h"
#include "harness.h"
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A process of the test's own, with extra settings (which replace the inherited ones of
// the same name), fds 1 and 2 sent to out, and fd 3 to fd3 if given.
class Process {
public:
    Process(std::vector<std::string> argv, const std::vector<std::string>& settings, const fs::path& out,
            const fs::path& dir = ".", const fs::path& fd3 = {}) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            bool replaced = false;
            for (const auto& s : settings) replaced = replaced || v.starts_with(s.substr(0, s.find('=') + 1));
            if (!replaced) env.push_back(v);
        }
        env.insert(env.end(), settings.begin(), settings.end());
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(a.data());
        for (auto& v : env) envp.push_back(v.data());
        args.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (!fd3.empty()) posix_spawn_file_actions_addopen(&actions, 3, fd3.c_str(), O_WRONLY | O_CREAT, 0600);
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        if (!running()) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }
    bool running() {
        if (pid_ <= 0 || status_) return false;
        int st = 0;
        if (::waitpid(pid_, &st, WNOHANG) == pid_) status_ = st;
        return !status_;
    }
    // Sends SIGTERM and waits up to ten seconds for the end; the status, if it ended.
    std::optional<int> stop() {
        if (running()) ::kill(pid_, SIGTERM);
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (running() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Polls (real time, bounded) until done() holds.
template <class F>
bool within(std::chrono::seconds limit, F done) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    return out;
}

class HostileCues : public testing::Test {
protected:
    void SetUp() override {
        if (!harness::onPath("Xvfb") || !harness::onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
        fs::permissions(runtime.path, fs::perms::owner_all);
        const fs::path number = runtime.path / "display";
        xvfb.emplace(
            std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
            std::vector<std::string>{}, runtime.path / "xvfb.log", ".", number);
        ASSERT_TRUE(within(std::chrono::seconds(10), [&] { return readAll(number).find('\n') != std::string::npos; }))
            << "Xvfb did not start";
        display = ":" + readAll(number).substr(0, readAll(number).find('\n'));
    }
    std::string xdotool(const std::string& args) {
        return run("DISPLAY=" + display + " xdotool " + args + " 2>/dev/null");
    }
    std::string mainWindow() {
        const std::string ids = xdotool("search --onlyvisible --name '^GORVANTE KELDRO$'");
        return ids.substr(0, ids.find('\n'));
    }

    fixture::TempDir home, runtime;
    std::optional<Process> xvfb;
    std::string display;
};

TEST_F(HostileCues, AFifoInACuesPlaceNeverHangsTheGame) {
    const fs::path dir = home.path;
    fs::create_directory(dir / "wav");
    for (const char* name : {"b.wav", "c.wav"})
        fs::copy_file(fs::path(GK_SOURCE_DIR) / "wav" / name, dir / "wav" / name);
    for (const char* name : {"a.wav", "d.wav"}) ASSERT_EQ(::mkfifo((dir / "wav" / name).c_str(), 0644), 0);
    const fs::path err = runtime.path / "stderr";
    std::vector<std::string> settings{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy",
                                      "XDG_RUNTIME_DIR=" + runtime.path.string()};
    // In the sanitizer build: libxkbcommon-x11 reads past a string it strndup()s, which
    // strict string checks report; it is not ours, and only the X platform meets it.
    if (const char* asan = std::getenv("ASAN_OPTIONS"))
        settings.push_back(std::string("ASAN_OPTIONS=") + asan + ":strict_string_checks=0");
    Process game({GK_PROGRAM}, settings, err, dir);
    std::string window;
    ASSERT_TRUE(within(std::chrono::seconds(20), [&] { return !(window = mainWindow()).empty() || !game.running(); }));
    ASSERT_TRUE(game.running()) << readAll(err);
    ASSERT_FALSE(window.empty());

    // High Score plays wav/a.wav, then shows the high-score window in the main window's place.
    const std::string geometry = xdotool("getwindowgeometry --shell " + window);
    const int height = std::atoi(geometry.substr(geometry.find("HEIGHT=") + 7).c_str());
    const int menu = height - 330;
    xdotool("mousemove --window " + window + " 324 " + std::to_string(menu + 288) + " click 1");
    EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return mainWindow().empty(); }))
        << "the game did not go on past the cue; its main thread waits in "
        << readAll("/proc/" + std::to_string(game.pid()) + "/wchan");
    const std::string wchan = readAll("/proc/" + std::to_string(game.pid()) + "/wchan");
    EXPECT_EQ(wchan.find("fifo"), std::string::npos) << wchan;
    EXPECT_EQ(wchan.find("pipe"), std::string::npos) << wchan;

    const auto status = game.stop();
    ASSERT_TRUE(status) << "did not stop on SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
    // Nothing was ever written into the FIFOs' places.
    for (const char* name : {"a.wav", "d.wav"}) EXPECT_TRUE(fs::is_fifo(dir / "wav" / name)) << name;
}

} // namespace
