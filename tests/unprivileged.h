#pragma once
// Root reads and writes any file, so a case about permissions runs as the
// unprivileged user nobody when the suite runs as root (as in CI): in a forked
// child, whose failures print as usual and fail the test through its exit status.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace unprivileged {

constexpr uid_t Uid = 65534;
constexpr gid_t Gid = 65534;

// In the child only: drops every privilege for good.
inline bool drop() {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(Gid, Gid, Gid) == 0 && ::setresuid(Uid, Uid, Uid) == 0;
}

// A program the unprivileged user can start. The checkout may lie under a
// folder that user cannot enter (a `mktemp -d` folder is 0700), where exec
// fails with a bare status 127: root runs a copy from a folder anyone may enter.
inline std::string reachable(const std::string& program) {
    if (::geteuid() != 0) return program;
    namespace fs = std::filesystem;
    struct Copy {
        fs::path dir;
        std::string path;
        ~Copy() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    };
    static const Copy copy = [&] {
        Copy c{fs::temp_directory_path() / ("gk-unprivileged-" + std::to_string(::getpid())), {}};
        fs::create_directories(c.dir);
        const fs::path to = c.dir / fs::path(program).filename();
        fs::copy_file(program, to, fs::copy_options::overwrite_existing);
        const auto readAndRun = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec;
        fs::permissions(c.dir, readAndRun);
        fs::permissions(to, readAndRun);
        c.path = to.string();
        return c;
    }();
    return copy.path;
}

inline void run(const std::function<void()>& body) {
    if (::geteuid() != 0) return body();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!drop()) ::_exit(2);
        // The child never returns into the test runner, which would run the next tests twice.
        try {
            body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "as uid %d: %s\n", static_cast<int>(Uid), e.what());
            std::fflush(nullptr);
            ::_exit(3);
        }
        std::fflush(nullptr);
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "as uid " << Uid << ": wait status " << status;
}

} // namespace unprivileged
