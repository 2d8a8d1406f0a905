#pragma once
#include <QWindow>

namespace qtui {

// What Qt does not tell an X window manager, for a window already created and
// not yet shown. Elsewhere than on X11 they do nothing.

// A title bar with the caption only: besides the Motif functions Qt sets, the
// Motif decorations title and border, for window managers that read only those
// and would otherwise draw minimise, maximise and close buttons.
void setCaptionOnlyTitleBar(QWindow* window);

// No window name at all, where Qt would put the application's name for a
// window without a caption.
void clearWindowName(QWindow* window);

// A window that belongs to the game's main window: no taskbar, pager or
// window-switcher entry of its own, and transient for `owner` (when there is
// one and Qt has not made it so already), so the window manager keeps it with
// the game.
void belongTo(QWindow* window, QWindow* owner);

} // namespace qtui
