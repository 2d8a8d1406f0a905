#pragma once
// Small helpers of the tests that run real programs: a watchdog against hangs,
// and whether a tool is installed.
#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace harness {

// A hang (say, opening a FIFO that no one writes) fails the test instead of stalling the suite.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds) {
        std::signal(SIGALRM, [](int) {
            constexpr char said[] = "hung: no progress within the watchdog's time\n";
            [[maybe_unused]] auto n = ::write(2, said, sizeof said - 1);
            ::_exit(3);
        });
        ::alarm(seconds);
    }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

// Whether a program of that name is on PATH.
inline bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "";
    for (std::size_t at = 0; at <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', at), dirs.size());
        if (::access((dirs.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

} // namespace harness
