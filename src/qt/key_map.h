#pragma once
class QKeyEvent;

namespace qtui {

// The virtual key code of a key press, or 0 for keys without one. Arrows are
// 37 to 40 whether or not they come from the keypad (Num Lock off); the
// keypad's digits with Num Lock on are 96 to 105; Tab and Backtab are both 9.
// Shift plays no part.
int virtualKey(const QKeyEvent& e);

} // namespace qtui
