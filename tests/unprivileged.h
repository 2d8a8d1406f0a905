#pragma once
// Root reads and writes any file, so a case about permissions runs as the
// unprivileged user nobody when the suite runs as root (as in CI): in a forked
// child, whose failures print as usual and fail the test through its exit status.
#include <cstdio>
#include <exception>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace unprivileged {

constexpr uid_t Uid = 65534;
constexpr gid_t Gid = 65534;

// In the child only: drops every privilege for good.
inline bool drop() {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(Gid, Gid, Gid) == 0 && ::setresuid(Uid, Uid, Uid) == 0;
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
