#pragma once
#include "model/window.h"
#include <string>

namespace webui {

// What a screen reader should find in a window, as JSON for the page's mirror
// of it (Page.read): the dialog's name, then each thing a player can see, in
// reading order, with its role, name, value and place in CSS pixels, and its
// widget's index for the mirror's buttons and options to press.
std::string accessibleReading(const model::Window& window);

} // namespace webui
