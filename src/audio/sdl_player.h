#pragma once
#include "game/services.h"
#include <SDL.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace audio {

// Plays cues through one SDL audio device with queued audio: each cue cuts off the last,
// and a cue that cannot be read sounds the desktop's alert instead. Without a sound device
// the game is silent, on the speakers and on the console.
//
// Every call returns at once: the files, the device and SDL itself are only touched on the
// player's own thread, so a strike never waits on the disk or the sound server. Each file
// is decoded once and kept while its identity (inode, size, modification time) stays.
class SdlPlayer : public game::SoundService {
public:
    // alert sounds the desktop's default alert; for a cue that cannot be played it is
    // called on the player's thread. Nothing here touches SDL until start().
    explicit SdlPlayer(std::function<void()> alert);
    // Carries out what was asked before, then closes the device; waits for that at most
    // a few tens of milliseconds (SDL may wait on the sound server to let go).
    ~SdlPlayer() override;
    SdlPlayer(const SdlPlayer&) = delete;
    SdlPlayer& operator=(const SdlPlayer&) = delete;

    // Opens the audio device once; on failure the service stays mute. The first cue
    // opens it if nobody has.
    void start();
    // Closes the device once nothing is left to play, so nothing of SDL stays awake;
    // the next cue opens it again.
    void closeWhenIdle();

    void PlaySound(game::Cue cue) override { playFile(std::string(game::cueFile(cue))); }
    // Plays one WAV file, cutting off what plays.
    void playFile(const std::string& file);
    void Beep() override;

    // For tests and benchmarks: waits until everything asked so far has been carried out.
    void settle();
    // For tests: while held, the device takes nothing from its queue.
    void hold(bool on);
    bool open() const;
    // The device's format; settle() first.
    SDL_AudioSpec spec();
    std::uint32_t queuedBytes();

    // How many bytes the cue in file takes once converted to spec; nothing if unreadable.
    static std::optional<std::uint32_t> convertedSize(const std::string& file, const SDL_AudioSpec& spec);

private:
    // Everything the player's thread uses, shared with it: if the sound server keeps the
    // thread at the end, the game ends without it.
    struct Core;
    void post(std::function<void()> task);
    template <class T>
    T ask(std::function<T()> question);

    std::function<void()> alert_;
    std::shared_ptr<Core> core_;
    std::thread thread_;
};

} // namespace audio
