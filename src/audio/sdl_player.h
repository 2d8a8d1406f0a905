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

// How the desktop's mixer shows the game's stream: its name, and its icon (a name from
// the icon theme, which the sound server takes from the environment unless the player set
// one there). Call it before the program starts any thread.
void showInMixers(const std::string& name, const char* icon);

// Plays cues through one stream on the desktop's sound server (PulseAudio's protocol, which
// PipeWire serves too), or where there is none, or SDL_AUDIODRIVER names another driver,
// through one SDL audio device with queued audio. Each cue cuts off the last, and a cue that
// cannot be read sounds the desktop's alert instead. Without a sound device the game is
// silent, on the speakers and on the console. The server's stream takes the game's cues as
// their files hold them, so there SDL is loaded only to convert a cue in another format.
//
// Every call returns at once: the files, the device and SDL itself are only touched on the
// player's own thread, so a strike never waits on the disk or the sound server. PlaySound,
// start() and closeWhenIdle() take no lock and allocate nothing once prepare() has run. Each
// file is decoded once and kept while its identity (inode, size, modification time) stays.
// All calls come from one thread.
class SdlPlayer : public game::SoundService {
public:
    // alert sounds the desktop's default alert; for a cue that cannot be played it is
    // called on the player's thread. Nothing here touches SDL until start() or a cue.
    explicit SdlPlayer(std::function<void()> alert);
    // Carries out what was asked before, then closes the device (or, after
    // endWithTheProcess(), leaves it); waits for that at most a few tens of milliseconds.
    ~SdlPlayer() override;
    SdlPlayer(const SdlPlayer&) = delete;
    SdlPlayer& operator=(const SdlPlayer&) = delete;

    // Starts the player's own thread, which loads nothing until it is asked: done ahead so
    // that the first start() or cue does not make a thread on the caller's.
    void prepare();
    // Loads libpulse and opens the stream, or else SDL and its audio device, once; on failure
    // the service stays mute. The first cue opens it if nobody has.
    void start();
    // Closes the device once nothing is left to play, so nothing of the sound stack stays
    // awake and the sound server can let the card sleep; the connection to the server (or
    // SDL's driver) stays, and waits without waking. The next cue or start() opens the
    // device again.
    void closeWhenIdle();
    // The process is ending: the device is dropped where it stands rather than closed,
    // which would wait for SDL to drain it; the sound server copes with a client that leaves.
    void endWithTheProcess();

    void PlaySound(game::Cue cue) override;
    // Plays one WAV file, cutting off what plays. Unlike PlaySound it allocates and locks.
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
