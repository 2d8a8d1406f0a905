#include "audio/sdl_player.h"
#include "audio/cue_decoder.h"
#include "audio/pulse_output.h"
#include "audio/quiet_stderr.h"
#include "audio/sdl_library.h"
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <pthread.h>
#include <semaphore.h>
#include <utility>
#include <vector>

namespace audio {

namespace {

using Clock = std::chrono::steady_clock;

// What most sound cards run at natively, so SDL has no second conversion to do; 512
// frames (about 12 ms) keeps a strike close to the blow. SDL 2 asks PulseAudio for one
// buffer of latency, and with 256 frames the server ran dry inside a cue even on an idle
// machine.
SDL_AudioSpec wanted() {
    SDL_AudioSpec spec{};
    spec.freq = 44100;
    spec.format = AUDIO_S16SYS;
    spec.channels = 2;
    spec.samples = 512;
    return spec;
}

// The sound server is talked to directly unless SDL_AUDIODRIVER names another driver: SDL 2
// opens a device paused and starts its audio thread inside the open, and in some opens that
// thread plays a buffer of silence before the cue, which nothing in SDL 2's API can prevent.
bool serverWanted() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver == nullptr || *driver == '\0' || std::strncmp(driver, "pulseaudio", 10) == 0;
}

// The sound server's stream, in its own frames; a buffer is as long as the device's.
SDL_AudioSpec onTheServer() {
    SDL_AudioSpec spec = wanted();
    spec.samples = Uint16(spec.samples * PulseOutput::Rate / spec.freq);
    spec.freq = PulseOutput::Rate;
    spec.format = AUDIO_S16LSB;
    spec.channels = PulseOutput::Channels;
    return spec;
}

bool sameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b) {
    return a.freq == b.freq && a.format == b.format && a.channels == b.channels;
}

// How long the game waits at its end for the player's thread to let the device go.
constexpr auto Farewell = std::chrono::milliseconds(50);

// The name the desktop's mixer shows for the game's stream; SDL's default is the binary's.
std::string& mixerName() {
    static std::string name;
    return name;
}

// A request from the caller's thread without a lock: its ticket, then what it asks.
constexpr int WhatBits = 3;
constexpr std::uint64_t WhatMask = (1u << WhatBits) - 1;
constexpr std::uint64_t None = std::numeric_limits<std::uint64_t>::max();

} // namespace

void showInMixers(const std::string& name, const char* icon) {
    mixerName() = name;
    ::setenv("PULSE_PROP_application.icon_name", icon, 0);
}

struct SdlPlayer::Core {
    explicit Core(std::function<void()> a) : alert(std::move(a)), spec(wanted()) { ::sem_init(&wake, 0, 0); }
    ~Core() { ::sem_destroy(&wake); }
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Shared with the caller's thread. Every request takes the next ticket and posts wake
    // (POSIX's semaphore: posting never blocks nor allocates, and its timed wait keeps the
    // monotonic clock). The game's own requests each fill a slot, ticket << WhatBits | what,
    // which a newer one of its kind overwrites: a cue cut off before it began, a start
    // taken back. Everything else waits in todo, under mutex.
    std::function<void()> alert;
    sem_t wake{};
    std::atomic<std::uint64_t> tickets = 0, cue = 0, device_wanted = 0;
    std::atomic<bool> quit = false, leave = false, open = false;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<std::uint64_t, std::function<void()>>> todo;
    std::uint64_t done = 0; // the ticket last carried out
    bool finished = false;

    // The player's thread only.
    std::uint64_t cueSeen = 0, wantedSeen = 0;
    const SdlLibrary* sdl = nullptr;
    SDL_AudioSpec spec;
    SDL_AudioDeviceID device = 0;
    bool started = false, closeWhenIdle = false, held = false;
    // SDL's audio driver, connected to the sound server, stays up through a rest, so
    // that a cue after it waits only for the device's stream, not for the connection.
    bool driverUp = false;
    // The sound server, where there is one: its stream stands for SDL's device, and its
    // connection for SDL's driver.
    std::unique_ptr<PulseOutput> server;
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

    std::uint64_t ticket() { return tickets.fetch_add(1, std::memory_order_relaxed) + 1; }
    void request(std::atomic<std::uint64_t>& slot, std::uint64_t what) {
        slot.store(ticket() << WhatBits | what, std::memory_order_release);
        ::sem_post(&wake);
    }

    void run();
    void carryOut();
    bool sleepUntil(std::optional<Clock::time_point> until);
    void want(bool device);
    void openDevice();
    void closeDevice();
    bool openOnServer();
    bool playing() const { return device != 0 || (server && server->isOpen()); }
    bool startDriver();
    void stopDriver();
    void play(const std::string& file);
    const std::vector<std::uint8_t>* decoded(const std::string& file);
    void rest();
    void wakeDevice();
};

SdlPlayer::SdlPlayer(std::function<void()> alert) : alert_(alert), core_(std::make_shared<Core>(std::move(alert))) {}

SdlPlayer::~SdlPlayer() {
    if (!thread_.joinable()) return;
    core_->quit = true;
    ::sem_post(&core_->wake);
    // SDL can wait a long while for a sound server to let its device go; the thread
    // keeps what it needs and finishes alone while the game ends.
    std::unique_lock lock(core_->mutex);
    const bool finished = core_->changed.wait_for(lock, Farewell, [this] { return core_->finished; });
    lock.unlock();
    if (finished) thread_.join();
    else thread_.detach();
}

void SdlPlayer::prepare() {
    if (!thread_.joinable()) thread_ = std::thread([core = core_] { core->run(); });
}

void SdlPlayer::post(std::function<void()> task) {
    prepare();
    {
        const std::lock_guard lock(core_->mutex);
        core_->todo.emplace_back(core_->ticket(), std::move(task));
    }
    ::sem_post(&core_->wake);
}

void SdlPlayer::settle() {
    std::unique_lock lock(core_->mutex);
    const std::uint64_t until = core_->tickets;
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
    prepare();
    core_->request(core_->device_wanted, 1);
}

void SdlPlayer::closeWhenIdle() {
    prepare();
    core_->request(core_->device_wanted, 0);
}

void SdlPlayer::endWithTheProcess() { core_->leave = true; }

void SdlPlayer::PlaySound(game::Cue cue) {
    prepare();
    core_->request(core_->cue, static_cast<std::uint64_t>(cue));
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
        c->wakeDevice();
        c->dry = Clock::now();
    });
}

SDL_AudioSpec SdlPlayer::spec() {
    return ask<SDL_AudioSpec>([c = core_.get()] { return c->spec; });
}

std::uint32_t SdlPlayer::queuedBytes() {
    return ask<std::uint32_t>([c = core_.get()] {
        if (c->server && c->server->isOpen()) return c->server->queued();
        return c->device == 0 ? 0 : c->sdl->GetQueuedAudioSize(c->device);
    });
}

std::optional<std::uint32_t> SdlPlayer::convertedSize(const std::string& file, const SDL_AudioSpec& spec) {
    const auto pcm = loadCue(file, spec);
    if (!pcm) return std::nullopt;
    return static_cast<std::uint32_t>(pcm->size());
}

// The player's thread: carries out what was asked, in order, and puts the device to
// rest once what it queued has been played.
void SdlPlayer::Core::run() {
    // Named, so that one can see the program has come past its first frame.
    ::pthread_setname_np(::pthread_self(), "gk-sound");
    for (;;) {
        carryOut();
        if (quit) break;
        if (!sleepUntil(dry)) rest();
    }
    if (!leave) {
        closeDevice();
        stopDriver();
    } else if (device != 0 && !resting) {
        // Dropped where it stands: SDL's audio thread waits on the device's lock until
        // the process is gone, rather than drain it.
        sdl->LockAudioDevice(device);
        resting = true;
    }
    // SDL keeps its error text per thread, and frees it by itself only on its own threads;
    // on a server it may have been loaded only to convert a cue.
    if (const SdlLibrary* loaded = sdlIfLoaded()) loaded->TLSCleanup();
    const std::lock_guard lock(mutex);
    finished = true;
    changed.notify_all();
}

// Everything asked so far, in the order of the tickets.
void SdlPlayer::Core::carryOut() {
    for (;;) {
        std::uint64_t queued = None, c = 0, w = 0;
        {
            // The slots are read under the lock: a task posted after a slot was filled
            // then never hides that slot.
            const std::lock_guard lock(mutex);
            if (!todo.empty()) queued = todo.front().first;
            c = cue.load(std::memory_order_acquire);
            w = device_wanted.load(std::memory_order_acquire);
        }
        const std::uint64_t cueTicket = c >> WhatBits > cueSeen ? c >> WhatBits : None;
        const std::uint64_t wantedTicket = w >> WhatBits > wantedSeen ? w >> WhatBits : None;
        const std::uint64_t next = std::min({queued, cueTicket, wantedTicket});
        if (next == None) return;
        if (next == queued) {
            std::function<void()> task;
            {
                const std::lock_guard lock(mutex);
                task = std::move(todo.front().second);
                todo.pop_front();
            }
            task();
        } else if (next == cueTicket) {
            cueSeen = next;
            play(std::string(game::cueFile(static_cast<game::Cue>(c & WhatMask))));
        } else {
            wantedSeen = next;
            want((w & WhatMask) != 0);
        }
        const std::lock_guard lock(mutex);
        done = next;
        changed.notify_all();
    }
}

// Waits for the next request, or until the given time; false when that time came first.
// It waits with the ordinary policy, so that a request's wake-up may take a busy core at
// once: waiting as SCHED_BATCH it waited out the running task's slice, up to 3 ms.
bool SdlPlayer::Core::sleepUntil(std::optional<Clock::time_point> until) {
    if (!until) {
        while (::sem_wait(&wake) != 0 && errno == EINTR) {}
        return true;
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until->time_since_epoch()).count();
    const timespec at{.tv_sec = static_cast<time_t>(ns / 1'000'000'000),
                      .tv_nsec = static_cast<long>(ns % 1'000'000'000)};
    for (;;) {
        if (::sem_clockwait(&wake, CLOCK_MONOTONIC, &at) == 0) return true;
        if (errno != EINTR) return false;
    }
}

void SdlPlayer::Core::want(bool device) {
    closeWhenIdle = !device;
    if (device) openDevice();
    else if (!dry) closeDevice();
}

void SdlPlayer::Core::openDevice() {
    if (started) return;
    started = true;
    // On a server SDL is loaded only for a cue the stream cannot take as the file holds it.
    if (openOnServer()) return;
    sdl = audio::sdl();
    if (!sdl) return;
    // SDL picks the driver itself and honours SDL_AUDIODRIVER from the environment.
    const QuietStderr quiet;
    // SDL would otherwise catch SIGINT and SIGTERM and queue them as events no
    // one reads: the game could then not be stopped by its session or a shell.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!mixerName().empty()) {
        sdl->SetHint(SDL_HINT_APP_NAME, mixerName().c_str());
        sdl->SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, mixerName().c_str());
    }
    const SDL_AudioSpec want = wanted();
    SDL_AudioSpec have{};
    if (startDriver())
        device = sdl->OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        // The first cue after the next rest tries again, on a new connection.
        stopDriver();
        return;
    }
    spec = have;
    open = true;
    // Opened paused, and unpaused already resting, so that the first cue is the first
    // thing SDL's audio thread takes from the queue.
    sdl->LockAudioDevice(device);
    resting = true;
    sdl->PauseAudioDevice(device, 0);
}

bool SdlPlayer::Core::openOnServer() {
    if (!serverWanted()) return false;
    // libpulse says nothing when there is no server; this keeps it so whatever it meets.
    const QuietStderr quiet;
    if (server && !server->connected()) server.reset();
    if (!server) server = PulseOutput::connect(mixerName().empty() ? program_invocation_short_name : mixerName());
    if (!server || !server->open()) {
        server.reset();
        return false;
    }
    spec = onTheServer();
    open = true;
    // Opened paused: resting.
    resting = true;
    return true;
}

void SdlPlayer::Core::closeDevice() {
    closeWhenIdle = false;
    started = false;
    if (server && server->isOpen()) {
        server->close();
        resting = false;
        open = false;
        dry.reset();
        return;
    }
    if (device == 0) return;
    wakeDevice();
    sdl->CloseAudioDevice(device);
    device = 0;
    open = false;
    dry.reset();
}

bool SdlPlayer::Core::startDriver() {
    if (!driverUp) driverUp = sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
    return driverUp;
}

void SdlPlayer::Core::stopDriver() {
    server.reset();
    if (driverUp) sdl->QuitSubSystem(SDL_INIT_AUDIO);
    driverUp = false;
}

void SdlPlayer::Core::play(const std::string& file) {
    openDevice();
    closeWhenIdle = false;
    const std::vector<std::uint8_t>* pcm = decoded(file);
    if (!pcm) {
        if (alert) alert();
        return;
    }
    if (server && server->isOpen()) {
        server->play(pcm->data(), pcm->size(), held);
    } else if (device == 0) {
        return;
    } else {
        // Swap under the device lock so the card never plays a gap between the two cues.
        sdl->LockAudioDevice(device);
        sdl->ClearQueuedAudio(device);
        sdl->QueueAudio(device, pcm->data(), static_cast<Uint32>(pcm->size()));
        sdl->UnlockAudioDevice(device);
    }
    const int frame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const auto playing = std::chrono::microseconds(std::int64_t(pcm->size()) * 1'000'000 / (frame * spec.freq));
    // Two buffers more, for the last one to reach the device.
    const auto buffers = std::chrono::microseconds(std::int64_t(spec.samples) * 2'000'000 / spec.freq);
    dry = Clock::now() + playing + buffers;
    if (!held) wakeDevice();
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

// Takes the device's lock while nothing is queued, so that SDL's audio thread waits on it;
// pauses the server's stream likewise.
void SdlPlayer::Core::rest() {
    dry.reset();
    if (!playing() || resting) return;
    const auto later = [this] { dry = Clock::now() + std::chrono::milliseconds(20); };
    if (server && server->isOpen()) {
        if (!held && server->queued() > 0) return later();
        server->pause(true);
    } else {
        sdl->LockAudioDevice(device);
        if (!held && sdl->GetQueuedAudioSize(device) > 0) {
            sdl->UnlockAudioDevice(device);
            return later();
        }
    }
    resting = true;
    if (closeWhenIdle && !held) closeDevice();
}

void SdlPlayer::Core::wakeDevice() {
    if (!resting) return;
    resting = false;
    if (server && server->isOpen()) server->pause(false);
    else sdl->UnlockAudioDevice(device);
}

} // namespace audio
