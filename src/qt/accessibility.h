#pragma once

namespace qtui {

// Makes the captions a window view paints itself readable through Qt's
// accessibility tree, as static texts among the view's real child widgets.
void installAccessibility();

} // namespace qtui
