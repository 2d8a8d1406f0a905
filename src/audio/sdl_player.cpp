#include "audio/sdl_player.h"
#include "audio/cue_decoder.h"
#include "audio/quiet_stderr.h"
#include <utility>

namespace audio {

namespace {

// What most sound cards run at natively, so SDL has no second conversion to do; 512
// frames (about 12 ms) keeps a strike close to the blow.
SDL_AudioSpec wanted() {
    SDL_AudioSpec spec{};
    spec.freq = 44100;
    spec.format = AUDIO_S16SYS;
    spec.channels = 2;
    spec.samples = 512;
    return spec;
}

} // namespace

SdlPlayer::SdlPlayer(std::function<void()> alert) : alert_(std::move(alert)), spec_(wanted()) {}

SdlPlayer::~SdlPlayer() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlPlayer::closeIfIdle() {
    if (device_ == 0 || queuedBytes() > 0) return false;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    started_ = false;
    return true;
}

void SdlPlayer::start() {
    if (started_) return;
    started_ = true;
    // SDL picks the driver itself and honours SDL_AUDIODRIVER from the environment.
    const QuietStderr quiet;
    // SDL would otherwise catch SIGINT and SIGTERM and queue them as events no
    // one reads: the game could then not be stopped by its session or a shell.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    const SDL_AudioSpec want = wanted();
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    spec_ = have;
    SDL_PauseAudioDevice(device_, 0);
}

void SdlPlayer::playFile(const std::string& file) {
    start();
    // Read afresh every time: the cues are tiny, and a replaced or removed file is noticed.
    const auto pcm = loadCue(file, spec_);
    if (!pcm) {
        Beep();
        return;
    }
    if (device_ == 0) return;
    // Swap under the device lock so the card never plays a gap between the two cues.
    SDL_LockAudioDevice(device_);
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, pcm->data(), static_cast<Uint32>(pcm->size()));
    SDL_UnlockAudioDevice(device_);
}

void SdlPlayer::Beep() {
    if (alert_) alert_();
}

std::uint32_t SdlPlayer::queuedBytes() const { return device_ == 0 ? 0 : SDL_GetQueuedAudioSize(device_); }

std::optional<std::uint32_t> SdlPlayer::convertedSize(const std::string& file, const SDL_AudioSpec& spec) {
    const auto pcm = loadCue(file, spec);
    if (!pcm) return std::nullopt;
    return static_cast<std::uint32_t>(pcm->size());
}

} // namespace audio
