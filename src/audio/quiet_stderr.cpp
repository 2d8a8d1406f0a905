/*
 * Sends the whole process's stderr to /dev/null for the object's lifetime, then restores it from a
 * saved duplicate.
 */
#include "audio/quiet_stderr.h"
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace audio {

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    // Without a duplicate to restore from, stderr stays as it was.
    if (saved_ >= 0) ::dup2(null, STDERR_FILENO);
    ::close(null);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    // Flushed before the switch back, so text buffered meanwhile is dropped too.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

} // namespace audio
