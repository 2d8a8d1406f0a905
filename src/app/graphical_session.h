#pragma once
// Whether a window can be shown at all, asked before Qt is started: Qt aborts
// (and may leave a core file) when no platform plugin can connect.

#include <optional>
#include <string>

// Nothing when the session looks usable, else why not, for the player. A session
// that names Wayland while Qt's Wayland plugin is not installed (the package
// recommends it, nothing requires it) is played on its X server when one
// accepts: QT_QPA_PLATFORM is set to xcb for Qt.
std::optional<std::string> prepareGraphicalSession();
