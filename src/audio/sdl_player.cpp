#include "audio/sdl_player.h"
#include "audio/quiet_stderr.h"
#include "audio/sdl_library.h"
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

bool sameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b) {
    return a.freq == b.freq && a.format == b.format && a.channels == b.channels;
}

} // namespace

SdlPlayer::SdlPlayer(std::function<void()> alert) : alert_(std::move(alert)), spec_(wanted()) {}

SdlPlayer::~SdlPlayer() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SdlPlayer::post(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        todo_.push_back(std::move(task));
        ++asked_;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void SdlPlayer::settle() {
    std::unique_lock lock(mutex_);
    const std::uint64_t until = asked_;
    changed_.wait(lock, [&] { return done_ >= until; });
}

template <class T>
T SdlPlayer::ask(std::function<T()> question) {
    T answer{};
    post([&] { answer = question(); });
    settle();
    return answer;
}

void SdlPlayer::start() {
    post([this] { openDevice(); });
}

void SdlPlayer::closeWhenIdle() {
    post([this] {
        closeWhenIdle_ = true;
        if (!dry_) closeDevice();
    });
}

void SdlPlayer::playFile(const std::string& file) {
    post([this, file] { play(file); });
}

void SdlPlayer::Beep() {
    if (alert_) alert_();
}

void SdlPlayer::hold(bool on) {
    post([this, on] {
        held_ = on;
        if (on) return rest();
        // Whatever was queued meanwhile plays now, and the device rests after it.
        wake();
        dry_ = Clock::now();
    });
}

SDL_AudioSpec SdlPlayer::spec() {
    return ask<SDL_AudioSpec>([this] { return spec_; });
}

SDL_AudioDeviceID SdlPlayer::device() {
    return ask<SDL_AudioDeviceID>([this] { return device_; });
}

std::uint32_t SdlPlayer::queuedBytes() {
    return ask<std::uint32_t>([this] { return device_ == 0 ? 0 : sdl_->GetQueuedAudioSize(device_); });
}

// The player's thread: carries out what was asked, in order, and puts the device to
// rest once what it queued has been played.
void SdlPlayer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!todo_.empty()) {
            auto task = std::move(todo_.front());
            todo_.pop_front();
            lock.unlock();
            task();
            lock.lock();
            ++done_;
            changed_.notify_all();
        } else if (quit_) {
            break;
        } else if (dry_) {
            if (!changed_.wait_until(lock, *dry_, [this] { return !todo_.empty() || quit_; })) {
                lock.unlock();
                rest();
                lock.lock();
            }
        } else {
            changed_.wait(lock, [this] { return !todo_.empty() || quit_; });
        }
    }
    lock.unlock();
    closeDevice();
}

void SdlPlayer::openDevice() {
    if (started_) return;
    started_ = true;
    sdl_ = sdl();
    if (!sdl_) return;
    // SDL picks the driver itself and honours SDL_AUDIODRIVER from the environment.
    const QuietStderr quiet;
    // SDL would otherwise catch SIGINT and SIGTERM and queue them as events no
    // one reads: the game could then not be stopped by its session or a shell.
    sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    const SDL_AudioSpec want = wanted();
    SDL_AudioSpec have{};
    device_ = sdl_->OpenAudioDevice(nullptr, 0, &want, &have,
                                    SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        sdl_->QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    spec_ = have;
    open_ = true;
    sdl_->PauseAudioDevice(device_, 0);
    rest();
}

void SdlPlayer::closeDevice() {
    closeWhenIdle_ = false;
    started_ = false;
    if (device_ == 0) return;
    wake();
    sdl_->CloseAudioDevice(device_);
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    open_ = false;
    dry_.reset();
}

void SdlPlayer::play(const std::string& file) {
    openDevice();
    closeWhenIdle_ = false;
    const std::vector<std::uint8_t>* pcm = decoded(file);
    if (!pcm) {
        Beep();
        return;
    }
    if (device_ == 0) return;
    // Swap under the device lock so the card never plays a gap between the two cues.
    sdl_->LockAudioDevice(device_);
    sdl_->ClearQueuedAudio(device_);
    sdl_->QueueAudio(device_, pcm->data(), static_cast<Uint32>(pcm->size()));
    sdl_->UnlockAudioDevice(device_);
    const int frame = SDL_AUDIO_BITSIZE(spec_.format) / 8 * spec_.channels;
    const auto playing = std::chrono::microseconds(std::int64_t(pcm->size()) * 1'000'000 / (frame * spec_.freq));
    // Two buffers more, for the last one to reach the device.
    const auto buffers = std::chrono::microseconds(std::int64_t(spec_.samples) * 2'000'000 / spec_.freq);
    dry_ = Clock::now() + playing + buffers;
    if (!held_) wake();
}

// The cue decoded for the device's format, read again only when the file's identity
// changed; none if it cannot be played.
const std::vector<std::uint8_t>* SdlPlayer::decoded(const std::string& file) {
    const auto now = identify(file);
    if (!now) {
        cues_.erase(file);
        return nullptr;
    }
    auto it = cues_.find(file);
    if (it == cues_.end() || !(it->second.identity == *now) || !sameFormat(it->second.spec, spec_)) {
        Decoded d{.identity = *now, .spec = spec_, .pcm = std::nullopt};
        d.pcm = loadCue(file, spec_, &d.identity);
        it = cues_.insert_or_assign(file, std::move(d)).first;
    }
    return it->second.pcm ? &*it->second.pcm : nullptr;
}

// Takes the device's lock while nothing is queued, so that SDL's audio thread waits on it.
void SdlPlayer::rest() {
    dry_.reset();
    if (device_ == 0 || resting_) return;
    sdl_->LockAudioDevice(device_);
    if (!held_ && sdl_->GetQueuedAudioSize(device_) > 0) {
        sdl_->UnlockAudioDevice(device_);
        dry_ = Clock::now() + std::chrono::milliseconds(20);
        return;
    }
    resting_ = true;
    if (closeWhenIdle_ && !held_) closeDevice();
}

void SdlPlayer::wake() {
    if (!resting_) return;
    resting_ = false;
    sdl_->UnlockAudioDevice(device_);
}

std::optional<std::uint32_t> SdlPlayer::convertedSize(const std::string& file, const SDL_AudioSpec& spec) {
    const auto pcm = loadCue(file, spec);
    if (!pcm) return std::nullopt;
    return static_cast<std::uint32_t>(pcm->size());
}

} // namespace audio
