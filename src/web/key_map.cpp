/*
 * Passes arrows, main and keypad digits, letters, Tab, Enter, Esc and Space through unchanged;
 * other codes become 0.
 */
#include "web/key_map.h"

namespace webui {

int virtualKey(int code) {
    const bool arrow = code >= 37 && code <= 40;
    const bool digit = (code >= 48 && code <= 57) || (code >= 96 && code <= 105);
    const bool letter = code >= 65 && code <= 90;
    const bool control = code == 9 || code == 13 || code == 27 || code == 32;
    return arrow || digit || letter || control ? code : 0;
}

} // namespace webui
