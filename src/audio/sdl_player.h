#pragma once
#include "game/services.h"
#include <SDL.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace audio {

// Plays cues through one SDL audio device with queued audio: each cue cuts off the last,
// and a cue that cannot be read sounds the desktop's alert instead. Without a sound device
// the game is silent, on the speakers and on the console.
class SdlPlayer : public game::SoundService {
public:
    // alert sounds the desktop's default alert; nothing here touches SDL until start().
    explicit SdlPlayer(std::function<void()> alert);
    ~SdlPlayer() override;
    SdlPlayer(const SdlPlayer&) = delete;
    SdlPlayer& operator=(const SdlPlayer&) = delete;

    // Opens the audio device once; on failure the service stays mute. PlaySound calls it
    // if nobody has.
    void start();

    // Closes the device when nothing is left to play, so SDL's audio thread stops
    // waking up; the next cue opens it again. False while a cue still plays.
    bool closeIfIdle();

    void PlaySound(game::Cue cue) override { playFile(std::string(game::cueFile(cue))); }
    // Plays one WAV file, cutting off what plays.
    void playFile(const std::string& file);
    void Beep() override;

    bool open() const { return device_ != 0; }
    SDL_AudioDeviceID device() const { return device_; }
    const SDL_AudioSpec& spec() const { return spec_; }
    std::uint32_t queuedBytes() const;

    // How many bytes the cue in file takes once converted to spec; nothing if unreadable.
    static std::optional<std::uint32_t> convertedSize(const std::string& file, const SDL_AudioSpec& spec);

private:
    std::function<void()> alert_;
    SDL_AudioSpec spec_;
    SDL_AudioDeviceID device_ = 0;
    bool started_ = false;
};

} // namespace audio
