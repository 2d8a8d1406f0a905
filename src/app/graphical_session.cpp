#include "app/graphical_session.h"
#include <cstdlib>
#include <xcb/xcb.h>

std::optional<std::string> missingGraphicalSession() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value ? value : nullptr;
    };
    // A chosen platform (offscreen, wayland, xcb...) is the user's to answer for.
    if (set("QT_QPA_PLATFORM") || set("WAYLAND_DISPLAY")) return std::nullopt;
    const char* display = set("DISPLAY");
    if (!display) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    // A connection costs a round trip to a live server and fails at once otherwise.
    xcb_connection_t* x = xcb_connect(display, nullptr);
    const bool refused = xcb_connection_has_error(x) != 0;
    xcb_disconnect(x);
    if (refused) return "no X server accepts a connection at DISPLAY=" + std::string(display);
    return std::nullopt;
}
