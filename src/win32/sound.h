#pragma once
#include "game/services.h"

namespace win32ui {

// The cues through winmm's PlaySound, asynchronous: a new cue cuts off the one
// playing. A missing or broken file sounds the default alert; with no sound
// device both are silent.
class WinSound : public game::SoundService {
public:
    ~WinSound() override;
    void PlaySound(game::Cue cue) override;
    void Beep() override;
};

} // namespace win32ui
