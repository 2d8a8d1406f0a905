#include "audio/sdl_player.h"
#include "audio/cue_decoder.h"
#include "audio/quiet_stderr.h"
#include "audio/sdl_library.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace audio {

namespace {

using Clock = std::chrono::steady_clock;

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

// How long the game waits at its end for the device to close.
constexpr auto Farewell = std::chrono::milliseconds(50);

} // namespace

struct SdlPlayer::Core {
    explicit Core(std::function<void()> a) : alert(std::move(a)), spec(wanted()) {}

    // Shared with the caller's thread, under mutex.
    std::function<void()> alert;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> todo;
    std::uint64_t asked = 0, done = 0;
    bool quit = false, finished = false;
    std::atomic<bool> open = false;

    // The player's thread only.
    const SdlLibrary* sdl = nullptr;
    SDL_AudioSpec spec;
    SDL_AudioDeviceID device = 0;
    bool started = false, closeWhenIdle = false, held = false;
    // Resting: the player holds the device's lock, on which SDL's audio thread then
    // waits instead of waking every buffer to play silence.
    bool resting = false;
    std::optional<Clock::time_point> dry; // when what is queued will have been played
    struct Decoded {
        FileIdentity identity;
        SDL_AudioSpec spec;
        std::optional<std::vector<std::uint8_t>> pcm; // none: the file cannot be played
    };
    std::map<std::string, Decoded> cues;

    void run();
    void openDevice();
    void closeDevice();
    void play(const std::string& file);
    const std::vector<std::uint8_t>* decoded(const std::string& file);
    void rest();
    void wake();
};

SdlPlayer::SdlPlayer(std::function<void()> alert) : alert_(alert), core_(std::make_shared<Core>(std::move(alert))) {}

SdlPlayer::~SdlPlayer() {
    std::unique_lock lock(core_->mutex);
    core_->quit = true;
    core_->changed.notify_all();
    if (!thread_.joinable()) return;
    // SDL can wait a long while for a sound server to let its device go; the thread
    // keeps what it needs and finishes alone while the game ends.
    const bool finished = core_->changed.wait_for(lock, Farewell, [this] { return core_->finished; });
    lock.unlock();
    if (finished) thread_.join();
    else thread_.detach();
}

void SdlPlayer::post(std::function<void()> task) {
    {
        const std::lock_guard lock(core_->mutex);
        core_->todo.push_back(std::move(task));
        ++core_->asked;
        if (!thread_.joinable()) thread_ = std::thread([core = core_] { core->run(); });
    }
    core_->changed.notify_all();
}

void SdlPlayer::settle() {
    std::unique_lock lock(core_->mutex);
    const std::uint64_t until = core_->asked;
    core_->changed.wait(lock, [&] { return core_->done >= until; });
}

template <class T>
T SdlPlayer::ask(std::function<T()> question) {
    T answer{};
    post([&] { answer = question(); });
    settle();
    return answer;
}

bool SdlPlayer::open() const { return core_->open; }

void SdlPlayer::start() {
    post([c = core_.get()] { c->openDevice(); });
}

void SdlPlayer::closeWhenIdle() {
    post([c = core_.get()] {
        c->closeWhenIdle = true;
        if (!c->dry) c->closeDevice();
    });
}

void SdlPlayer::playFile(const std::string& file) {
    post([c = core_.get(), file] { c->play(file); });
}

void SdlPlayer::Beep() {
    if (alert_) alert_();
}

void SdlPlayer::hold(bool on) {
    post([c = core_.get(), on] {
        c->held = on;
        if (on) return c->rest();
        // Whatever was queued meanwhile plays now, and the device rests after it.
        c->wake();
        c->dry = Clock::now();
    });
}

SDL_AudioSpec SdlPlayer::spec() {
    return ask<SDL_AudioSpec>([c = core_.get()] { return c->spec; });
}

std::uint32_t SdlPlayer::queuedBytes() {
    return ask<std::uint32_t>([c = core_.get()] { return c->device == 0 ? 0 : c->sdl->GetQueuedAudioSize(c->device); });
}

std::optional<std::uint32_t> SdlPlayer::convertedSize(const std::string& file, const SDL_AudioSpec& spec) {
    const auto pcm = loadCue(file, spec);
    if (!pcm) return std::nullopt;
    return static_cast<std::uint32_t>(pcm->size());
}

// The player's thread: carries out what was asked, in order, and puts the device to
// rest once what it queued has been played.
void SdlPlayer::Core::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        if (!todo.empty()) {
            auto task = std::move(todo.front());
            todo.pop_front();
            lock.unlock();
            task();
            lock.lock();
            ++done;
            changed.notify_all();
        } else if (quit) {
            break;
        } else if (dry) {
            if (!changed.wait_until(lock, *dry, [this] { return !todo.empty() || quit; })) {
                lock.unlock();
                rest();
                lock.lock();
            }
        } else {
            changed.wait(lock, [this] { return !todo.empty() || quit; });
        }
    }
    lock.unlock();
    closeDevice();
    // SDL keeps its error text per thread, and frees it by itself only on its own threads.
    if (sdl) sdl->TLSCleanup();
    lock.lock();
    finished = true;
    changed.notify_all();
}

void SdlPlayer::Core::openDevice() {
    if (started) return;
    started = true;
    sdl = audio::sdl();
    if (!sdl) return;
    // SDL picks the driver itself and honours SDL_AUDIODRIVER from the environment.
    const QuietStderr quiet;
    // SDL would otherwise catch SIGINT and SIGTERM and queue them as events no
    // one reads: the game could then not be stopped by its session or a shell.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    const SDL_AudioSpec want = wanted();
    SDL_AudioSpec have{};
    device = sdl->OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    spec = have;
    open = true;
    sdl->PauseAudioDevice(device, 0);
    rest();
}

void SdlPlayer::Core::closeDevice() {
    closeWhenIdle = false;
    started = false;
    if (device == 0) return;
    wake();
    sdl->CloseAudioDevice(device);
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
    open = false;
    dry.reset();
}

void SdlPlayer::Core::play(const std::string& file) {
    openDevice();
    closeWhenIdle = false;
    const std::vector<std::uint8_t>* pcm = decoded(file);
    if (!pcm) {
        if (alert) alert();
        return;
    }
    if (device == 0) return;
    // Swap under the device lock so the card never plays a gap between the two cues.
    sdl->LockAudioDevice(device);
    sdl->ClearQueuedAudio(device);
    sdl->QueueAudio(device, pcm->data(), static_cast<Uint32>(pcm->size()));
    sdl->UnlockAudioDevice(device);
    const int frame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const auto playing = std::chrono::microseconds(std::int64_t(pcm->size()) * 1'000'000 / (frame * spec.freq));
    // Two buffers more, for the last one to reach the device.
    const auto buffers = std::chrono::microseconds(std::int64_t(spec.samples) * 2'000'000 / spec.freq);
    dry = Clock::now() + playing + buffers;
    if (!held) wake();
}

// The cue decoded for the device's format, read again only when the file's identity
// changed; none if it cannot be played.
const std::vector<std::uint8_t>* SdlPlayer::Core::decoded(const std::string& file) {
    const auto now = identify(file);
    if (!now) {
        cues.erase(file);
        return nullptr;
    }
    auto it = cues.find(file);
    if (it == cues.end() || !(it->second.identity == *now) || !sameFormat(it->second.spec, spec)) {
        Decoded d{.identity = *now, .spec = spec, .pcm = std::nullopt};
        d.pcm = loadCue(file, spec, &d.identity);
        it = cues.insert_or_assign(file, std::move(d)).first;
    }
    return it->second.pcm ? &*it->second.pcm : nullptr;
}

// Takes the device's lock while nothing is queued, so that SDL's audio thread waits on it.
void SdlPlayer::Core::rest() {
    dry.reset();
    if (device == 0 || resting) return;
    sdl->LockAudioDevice(device);
    if (!held && sdl->GetQueuedAudioSize(device) > 0) {
        sdl->UnlockAudioDevice(device);
        dry = Clock::now() + std::chrono::milliseconds(20);
        return;
    }
    resting = true;
    if (closeWhenIdle && !held) closeDevice();
}

void SdlPlayer::Core::wake() {
    if (!resting) return;
    resting = false;
    sdl->UnlockAudioDevice(device);
}

} // namespace audio
