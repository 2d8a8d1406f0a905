#pragma once

namespace qtui {

// The desktop's own style, with two changes. The menu bar shows which command the
// keyboard is on. The icon of the menu bar's extension button, shown only when the
// menu does not fit, is read when it is first drawn: read in the menu bar's
// constructor, as Qt does, it had every image plugin loaded to guess its format
// before the window could be shown.
void installStyle();

} // namespace qtui
