// gk-cue-latency [cues [--raw] | first]: the time from PlaySound to the cue's first sound on a real sound
// server. Run it against a PulseAudio with a null sink named "null" (PULSE_SERVER set;
// measure.sh starts one): it records the sink's monitor in 1 ms fragments and, for each
// cue, finds the first sample above -54 dBFS, less the cue's own quiet lead-in. The figure
// includes the monitor's recording delay, so it is an upper bound. Two cases: the device
// open and resting between cues, and the device closed before the cue (the game rested, so
// the cue opens it again). The cue is the strike's, played as the game plays it
// (PlaySound, from the game's folder). Prints one "name median max" line per figure: the
// PlaySound call in microseconds, the cues in milliseconds; with --raw, "name" and every
// sample instead. The floor, "bare_ms", is the same cue written to a stream of a bare
// PulseAudio client (the simple API, its stream open and idle), through the same recorder.
// "first" times one cue asked for right behind the player's first start(), as a first input
// that sounds a cue (the About command) asks for it, in a process of its own that maps no
// sound library before (gk-cue-first, beside this program): the sound stack loads and
// connects inside the figure ("first_ms").
#include "audio/cue_decoder.h"
#include "audio/sdl_player.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Rate = 44100, Threshold = 64;
const std::string Cue = GK_SOURCE_DIR "/wav/b.wav";
static_assert(game::cueFile(game::Cue::Strike) == "wav/b.wav");

// Records the monitor; heard() is when the first loud sample since arm() reached us.
class Monitor {
public:
    Monitor() {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, Rate, 2};
        const pa_buffer_attr attr{std::uint32_t(-1), std::uint32_t(-1), std::uint32_t(-1), std::uint32_t(-1),
                                  std::uint32_t(Rate / 1000 * 4)};
        int error = 0;
        pa_ = pa_simple_new(nullptr, "gk-cue-latency", PA_STREAM_RECORD, "null.monitor", "monitor", &spec, nullptr,
                            &attr, &error);
        if (!pa_) {
            std::fprintf(stderr, "gk-cue-latency: no sound server: %s\n", pa_strerror(error));
            std::exit(1);
        }
        thread_ = std::thread([this] { run(); });
    }
    ~Monitor() {
        stop_ = true;
        thread_.join();
        pa_simple_free(pa_);
    }
    void arm() {
        heard_ = Clock::time_point{};
        quietSince_ = Clock::time_point{};
        armed_ = true;
    }
    // Waits up to a second for the cue; the time it was first heard, if it was.
    std::optional<Clock::time_point> heard() {
        const auto until = Clock::now() + std::chrono::seconds(1);
        while (armed_ && Clock::now() < until) std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (armed_) return std::nullopt;
        return heard_.load();
    }
    // Waits until the sink has been silent for 100 ms.
    void quiet() {
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < until) {
            const auto q = quietSince_.load();
            if (q != Clock::time_point{} && Clock::now() - q > std::chrono::milliseconds(100)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    void run() {
        std::vector<std::int16_t> chunk(Rate / 1000 * 2);
        while (!stop_) {
            if (pa_simple_read(pa_, chunk.data(), chunk.size() * 2, nullptr) < 0) return;
            const auto at = Clock::now();
            const auto loud = std::find_if(chunk.begin(), chunk.end(), [](int v) { return std::abs(v) > Threshold; });
            if (loud == chunk.end()) {
                if (quietSince_.load() == Clock::time_point{}) quietSince_ = at;
                continue;
            }
            quietSince_ = Clock::time_point{};
            if (!armed_) continue;
            const auto framesAfter = (chunk.end() - loud) / 2;
            heard_ = at - std::chrono::microseconds(framesAfter * 1'000'000 / Rate);
            armed_ = false;
        }
    }
    pa_simple* pa_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_ = false, armed_ = false;
    std::atomic<Clock::time_point> heard_{}, quietSince_{};
};

// The floor: the cue's samples written to a playback stream of the simple API, kept open.
class BareClient {
public:
    BareClient() : pcm_(cue()) {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, Rate, 2};
        int error = 0;
        pa_ = pa_simple_new(nullptr, "gk-cue-latency", PA_STREAM_PLAYBACK, nullptr, "bare", &spec, nullptr, nullptr,
                            &error);
        if (!pa_) {
            std::fprintf(stderr, "gk-cue-latency: no playback stream: %s\n", pa_strerror(error));
            std::exit(1);
        }
    }
    ~BareClient() { pa_simple_free(pa_); }
    BareClient(const BareClient&) = delete;
    BareClient& operator=(const BareClient&) = delete;
    void play() { pa_simple_write(pa_, pcm_.data(), pcm_.size(), nullptr); }
    static std::vector<std::uint8_t> cue() {
        SDL_AudioSpec spec{};
        spec.freq = Rate;
        spec.format = AUDIO_S16LSB;
        spec.channels = 2;
        return *audio::loadCue(Cue, spec);
    }

private:
    pa_simple* pa_ = nullptr;
    std::vector<std::uint8_t> pcm_;
};

// How long the cue itself stays under the threshold at its start.
Clock::duration leadIn() {
    const auto pcm = BareClient::cue();
    const auto* s = reinterpret_cast<const std::int16_t*>(pcm.data());
    std::size_t i = 0;
    while (i < pcm.size() / 2 && std::abs(s[i]) <= Threshold) ++i;
    return std::chrono::microseconds(std::int64_t(i / 2) * 1'000'000 / Rate);
}

// gk-cue-first, started with pipes to its input and from its output.
class FirstCue {
public:
    FirstCue() {
        const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "gk-cue-first";
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~FirstCue() {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    FirstCue(const FirstCue&) = delete;
    FirstCue& operator=(const FirstCue&) = delete;
    bool ready() { return line() == "ready"; }
    // Tells it to go; when it took its time, on the steady clock.
    std::optional<Clock::time_point> go() {
        std::fputs("go\n", to_);
        std::fflush(to_);
        const std::string t0 = line();
        if (t0.empty()) return std::nullopt;
        return Clock::time_point(std::chrono::nanoseconds(std::stoll(t0)));
    }

private:
    std::string line() {
        char text[64] = {};
        if (!from_ || !std::fgets(text, sizeof text, from_)) return {};
        std::string s = text;
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    pid_t pid_ = -1;
    std::FILE* to_ = nullptr;
    std::FILE* from_ = nullptr;
};

struct Figure {
    const char* name;
    std::vector<double> ms;
    void print(bool raw) {
        if (raw) {
            std::printf("%s", name);
            for (double v : ms) std::printf(" %.2f", v);
            return (void)std::printf("\n");
        }
        if (ms.empty()) return (void)std::printf("%s - - (never heard)\n", name);
        std::sort(ms.begin(), ms.end());
        std::printf("%s %.2f %.2f\n", name, ms[ms.size() / 2], ms.back());
    }
};

} // namespace

int main(int argc, char** argv) {
    const int cues = argc > 1 ? std::atoi(argv[1]) : 15;
    const bool raw = argc > 2 && std::string(argv[2]) == "--raw";
    ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
    if (::chdir(GK_SOURCE_DIR) != 0) return 1;
    Monitor monitor;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    if (argc > 1 && std::string(argv[1]) == "first") {
        const auto lead = leadIn();
        FirstCue first;
        if (!first.ready()) {
            std::fprintf(stderr, "gk-cue-latency: gk-cue-first did not start\n");
            return 1;
        }
        monitor.quiet();
        monitor.arm();
        const auto t0 = first.go();
        const auto at = monitor.heard();
        if (t0 && at) std::printf("first_ms %.2f\n", ms(*at - lead - *t0));
        return t0 && at ? 0 : 1;
    }
    const auto lead = leadIn();
    audio::SdlPlayer sound([] { std::fprintf(stderr, "gk-cue-latency: the cue could not be played\n"); });
    sound.start();
    sound.settle();
    if (!sound.open()) {
        std::fprintf(stderr, "gk-cue-latency: SDL opened no device on the server\n");
        return 1;
    }
    Figure callResting{"call_resting_us"}, callClosed{"call_closed_us"}, resting{"resting_ms"}, closed{"closed_ms"},
        bare{"bare_ms"};
    auto play = [&](Figure& into, Figure& call) {
        monitor.arm();
        const auto t0 = Clock::now();
        sound.PlaySound(game::Cue::Strike);
        call.ms.push_back(ms(Clock::now() - t0) * 1000);
        if (const auto at = monitor.heard()) into.ms.push_back(ms(*at - lead - t0));
    };
    for (int i = 0; i < cues; ++i) {
        monitor.quiet();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        play(resting, callResting);
        monitor.quiet();
        sound.closeWhenIdle();
        sound.settle();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        play(closed, callClosed);
    }
    // The bare client's stream is opened only now, so it is not there while the player plays.
    sound.closeWhenIdle();
    sound.settle();
    BareClient client;
    for (int i = 0; i < cues; ++i) {
        monitor.quiet();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        monitor.arm();
        const auto t0 = Clock::now();
        client.play();
        if (const auto at = monitor.heard()) bare.ms.push_back(ms(*at - lead - t0));
    }
    for (Figure* f : {&callResting, &callClosed, &resting, &closed, &bare}) f->print(raw);
}
