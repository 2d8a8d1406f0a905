#pragma once
#include <string>

namespace ui {

// What the rules ask of the speaker. PlaySound returns at once; a cue still
// playing is cut off by the next one.
class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void PlaySound(const std::string& file) = 0;
    virtual void Beep() = 0;
};

} // namespace ui
