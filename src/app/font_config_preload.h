#pragma once
#include <thread>

// Reads fontconfig's configuration on a thread of its own while the program connects to
// the display. Qt would read it on the main thread at the first font, about 10 ms in
// which the window could not show; the main thread joins it before any font.
std::jthread preloadFontConfig();
