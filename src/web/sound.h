#pragma once
#include "game/services.h"

namespace webui {

// Web Audio through the page: the four cues decoded once, each cutting off the
// one before; a cue that could not be decoded sounds the beep instead.
class WebSound : public game::SoundService {
public:
    void PlaySound(game::Cue cue) override;
    void Beep() override;
};

} // namespace webui
