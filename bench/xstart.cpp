// gk-xstart <program> [args...]: starts the program and times its window from the X
// server's own events: MapNotify for "mapped", the first DAMAGE report on the mapped
// window for "first paint" (what the program draws into it, the server paints nothing
// there). Prints "<pid> <mapped ms> <first paint ms> <window>" once both are seen, then
// waits for the program to end and exits with its status. Figures only.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <cstdio>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gk-xstart <program> [args...]\n");
        return 2;
    }
    Display* x = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!x || !XDamageQueryExtension(x, &damageEvent, &damageError)) {
        std::fprintf(stderr, "gk-xstart: no X display with the DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(x);
    XSelectInput(x, root, SubstructureNotifyMask);
    XSync(x, False);

    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(x));
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    // Every top-level window is watched from its creation, so no drawing is missed.
    Window shown = 0;
    double mapped = -1, painted = -1;
    while (painted < 0) {
        while (!XPending(x)) {
            int st = 0;
            if (waitpid(pid, &st, WNOHANG) == pid) {
                std::fprintf(stderr, "gk-xstart: %s ended before it painted\n", argv[1]);
                return 1;
            }
            if (nowMs() - t0 > 20000) {
                std::fprintf(stderr, "gk-xstart: %s painted nothing in 20 s\n", argv[1]);
                return 1;
            }
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(x), &fds);
            timeval tv{0, 20000};
            select(ConnectionNumber(x) + 1, &fds, nullptr, nullptr, &tv);
        }
        XEvent e;
        XNextEvent(x, &e);
        const double t = nowMs() - t0;
        if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
            XDamageCreate(x, e.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (e.type == MapNotify && !e.xmap.override_redirect && !shown) {
            shown = e.xmap.window;
            mapped = t;
        } else if (e.type == damageEvent + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
            if (shown && d.drawable == shown) painted = t;
            XDamageSubtract(x, d.damage, None, None);
        }
    }
    std::printf("%d %.1f %.1f 0x%lx\n", int(pid), mapped, painted, shown);
    std::fflush(stdout);
    XCloseDisplay(x);
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}
