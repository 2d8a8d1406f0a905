#pragma once
// Whether a window can be shown at all, asked before Qt is started: Qt aborts
// (and may leave a core file) when no platform plugin can connect.

#include <optional>
#include <string>

// Nothing when the session looks usable, else why not, for the player.
std::optional<std::string> missingGraphicalSession();
