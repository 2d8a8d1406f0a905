#pragma once

namespace qtui {

// Makes the windows readable through Qt's accessibility tree as a player sees
// them: what a view paints itself as static text, picture boxes and frames by
// the names and roles a player knows them by (the gauges with their levels),
// only what can be seen, top-down; the small windows as named dialogs.
void installAccessibility();

} // namespace qtui
