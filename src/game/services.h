#pragma once
#include <string>

namespace game {

// What the rules ask of the speaker. PlaySound returns at once; a cue still
// playing is cut off by the next one.
class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void PlaySound(const std::string& file) = 0;
    virtual void Beep() = 0;
};

// A modal message box with an OK button; returns when the player has answered.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void show(const std::string& text, const std::string& title) = 0;
};

} // namespace game
