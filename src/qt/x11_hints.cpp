#include "qt/x11_hints.h"
#include <QGuiApplication>
#ifdef GK_HAVE_XCB
#include <array>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace qtui {

#ifdef GK_HAVE_XCB
namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// The Motif hints: flags, functions, decorations, input mode, status.
constexpr std::uint32_t HintFunctions = 1, HintDecorations = 2, FunctionMove = 4;
constexpr std::uint32_t DecorBorder = 2, DecorTitle = 8;

} // namespace

void setCaptionOnlyTitleBar(QWindow* window) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    // Keep the functions Qt chose, so the window manager's commands act as they did.
    std::array<std::uint32_t, 5> hints{HintFunctions, FunctionMove, 0, 0, 0};
    xcb_get_property_reply_t* old = xcb_get_property_reply(c, xcb_get_property(c, 0, id, motif, motif, 0, 5), nullptr);
    if (old && old->format == 32 && xcb_get_property_value_length(old) >= int(sizeof hints))
        std::memcpy(hints.data(), xcb_get_property_value(old), sizeof hints);
    std::free(old);
    hints[0] |= HintDecorations;
    hints[2] = DecorBorder | DecorTitle;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, hints.size(), hints.data());
    xcb_flush(c);
}

void clearWindowName(QWindow* window) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    const auto id = xcb_window_t(window->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8, 0, "");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(c);
}

void belongTo(QWindow* window, QWindow* owner) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    const auto id = xcb_window_t(window->winId());
    // Set before the window first maps, where the window manager reads the
    // initial state; Qt adds its own states to these when it shows the window.
    const std::array<xcb_atom_t, 2> states{atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, states.size(),
                        states.data());
    xcb_flush(c);
    // Qt writes the transient-for hint itself each time it shows the window.
    if (owner && owner != window && !window->transientParent()) window->setTransientParent(owner);
}

#else

void setCaptionOnlyTitleBar(QWindow*) {}
void clearWindowName(QWindow*) {}
void belongTo(QWindow*, QWindow*) {}

#endif

} // namespace qtui
