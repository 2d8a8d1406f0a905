// gk-xstart [--unmanaged] [--end-click X Y WAIT_MS] <program> [args...]: starts the program
// and times its window from the X server's own events: MapNotify for "mapped", the first
// DAMAGE report on the mapped window for "first paint" (what the program draws into it, the
// server paints nothing there). The window is the first top-level one mapped that is not
// override-redirect; with --unmanaged, the first bigger than a pixel whatever it is, as Wine
// makes the windows whose frames it draws itself. Prints "<pid> <mapped ms> <first paint ms> <window>" once both are
// seen, then waits for the program to end and exits with its status. Figures only.
//
// With --end-click it then moves the pointer (XTest) to X, Y in the client area (the bottom
// 330 pixels of the window, under the menu bar; Y "menu" is 10 pixels above it, in the menu bar),
// waits WAIT_MS, clicks, and prints "end <ms>": from the server having taken the click to
// the program's end, as its parent sees it.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A window gone before its damage object was made, or one that takes none (Wine makes
// input-only windows): nothing to watch there.
int ignoreError(Display*, XErrorEvent*) { return 0; }

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace

// Moves the pointer onto the client area's point, waits, clicks; the time the server had
// taken the click.
double clickAt(Display* x, Window shown, const char* cx, const char* cy, int waitMs) {
    constexpr int ClientHeight = 330;
    XWindowAttributes a{};
    XGetWindowAttributes(x, shown, &a);
    const int menu = a.height - ClientHeight;
    const int wx = std::atoi(cx), wy = std::strcmp(cy, "menu") == 0 ? menu - 10 : menu + std::atoi(cy);
    int rx = 0, ry = 0;
    Window child = 0;
    XTranslateCoordinates(x, shown, DefaultRootWindow(x), wx, wy, &rx, &ry, &child);
    XTestFakeMotionEvent(x, DefaultScreen(x), rx, ry, CurrentTime);
    XSync(x, False);
    timespec wait{waitMs / 1000, long(waitMs % 1000) * 1'000'000};
    nanosleep(&wait, nullptr);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XSync(x, False);
    return nowMs();
}

int main(int argc, char** argv) {
    const char *clickX = nullptr, *clickY = nullptr;
    int clickWait = 0;
    const bool unmanaged = argc > 1 && std::strcmp(argv[1], "--unmanaged") == 0;
    if (unmanaged) argv += 1, argc -= 1;
    if (argc > 4 && std::strcmp(argv[1], "--end-click") == 0) {
        clickX = argv[2], clickY = argv[3], clickWait = std::atoi(argv[4]);
        argv += 4, argc -= 4;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: gk-xstart [--unmanaged] [--end-click X Y WAIT_MS] <program> [args...]\n");
        return 2;
    }
    Display* x = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!x || !XDamageQueryExtension(x, &damageEvent, &damageError)) {
        std::fprintf(stderr, "gk-xstart: no X display with the DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreError);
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
        } else if (e.type == MapNotify && !shown && (unmanaged || !e.xmap.override_redirect)) {
            XWindowAttributes a{};
            if (!unmanaged || (XGetWindowAttributes(x, e.xmap.window, &a) && a.width > 1 && a.height > 1)) {
                shown = e.xmap.window;
                mapped = t;
            }
        } else if (e.type == damageEvent + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
            if (shown && d.drawable == shown) painted = t;
            XDamageSubtract(x, d.damage, None, None);
        }
    }
    std::printf("%d %.1f %.1f 0x%lx\n", int(pid), mapped, painted, shown);
    std::fflush(stdout);
    int st = 0;
    if (clickX) {
        const double clicked = clickAt(x, shown, clickX, clickY, clickWait);
        waitpid(pid, &st, 0);
        std::printf("end %.2f\n", nowMs() - clicked);
        std::fflush(stdout);
        XCloseDisplay(x);
    } else {
        XCloseDisplay(x);
        waitpid(pid, &st, 0);
    }
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}
