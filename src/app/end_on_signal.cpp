/*
 * Turns SIGTERM and SIGINT into a call of end_ on the event loop: the handler writes to a pipe
 * whose read end a notifier watches.
 */
#include "app/end_on_signal.h"
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The handler may only write: the byte wakes the event loop, which does the rest.
int wakeFds[2] = {-1, -1};
volatile std::sig_atomic_t received = 0;

void noteSignal(int signal) {
    received = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
}
} // namespace

EndOnSignal::EndOnSignal(std::function<void()> end) : end_(std::move(end)) {
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Drains the pipe, so signals arriving close together make one call; being non-blocking,
        // the read fails once it is empty.
        while (::read(wakeFds[0], bytes, sizeof bytes) > 0) {}
        end_();
    });
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT}) ::sigaction(signal, &action, nullptr);
}

void EndOnSignal::passOn() const {
    if (received == 0) return;
    // The default action must be back first, or raise would only run noteSignal again.
    std::signal(received, SIG_DFL);
    std::raise(received);
}

EndOnSignal::~EndOnSignal() {
    // The handlers go before the pipe closes, so noteSignal cannot write to a reused descriptor.
    for (const int signal : {SIGTERM, SIGINT}) std::signal(signal, SIG_DFL);
    delete notifier_;
    for (int& fd : wakeFds) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}
