#pragma once
#include <thread>

// Reads fontconfig's configuration on a thread of its own while the program connects to
// the display. Qt would read it on the main thread at the first font, about 10 ms in
// which the window could not show; the main thread waits for it before any font.
class FontConfigPreload {
public:
    FontConfigPreload();
    ~FontConfigPreload() { wait(); }
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;
    void wait();

private:
    std::thread loading_;
};
