#pragma once
#include "audio/cue_decoder.h"
#include "game/services.h"
#include <SDL.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace audio {

struct SdlLibrary;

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
    // Carries out what was asked before, then closes the device.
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
    bool open() const { return open_; }
    // The device's format; settle() first.
    SDL_AudioSpec spec();
    SDL_AudioDeviceID device();
    std::uint32_t queuedBytes();

    // How many bytes the cue in file takes once converted to spec; nothing if unreadable.
    static std::optional<std::uint32_t> convertedSize(const std::string& file, const SDL_AudioSpec& spec);

private:
    struct Decoded {
        FileIdentity identity;
        SDL_AudioSpec spec;
        std::optional<std::vector<std::uint8_t>> pcm; // none: the file cannot be played
    };
    using Clock = std::chrono::steady_clock;

    void post(std::function<void()> task);
    template <class T>
    T ask(std::function<T()> question);
    void run();
    // The player's thread only, from here on.
    void openDevice();
    void closeDevice();
    void play(const std::string& file);
    const std::vector<std::uint8_t>* decoded(const std::string& file);
    void rest();
    void wake();

    std::function<void()> alert_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> todo_;
    std::uint64_t asked_ = 0, done_ = 0;
    bool quit_ = false;
    std::atomic<bool> open_ = false;

    const SdlLibrary* sdl_ = nullptr;
    SDL_AudioSpec spec_;
    SDL_AudioDeviceID device_ = 0;
    bool started_ = false, closeWhenIdle_ = false, held_ = false;
    // Resting: the player holds the device's lock, on which SDL's audio thread then
    // waits instead of waking every buffer to play silence.
    bool resting_ = false;
    std::optional<Clock::time_point> dry_; // when what is queued will have been played
    std::map<std::string, Decoded> cues_;

    std::thread thread_; // last: it starts after everything it uses and stops first
};

} // namespace audio
