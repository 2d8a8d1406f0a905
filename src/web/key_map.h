#pragma once

namespace webui {

// The rules' virtual key code for a key the page reports by its DOM key code
// (which, for these keys, is the desktop's own: the keypad digits with Num Lock
// on, the arrows with it off), or 0 for a key the game ignores.
int virtualKey(int domKeyCode);

} // namespace webui
