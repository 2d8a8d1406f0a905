// The cues and the SDL audio service: the committed cues are what the generator makes and
// each is a clean, short cue of its own; playing one cuts off the last, an unreadable cue
// sounds the alert, and a machine without sound stays quiet.

#include "audio/cue_decoder.h"
#include "audio/sdl_player.h"
#include "harness.h"
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path kSource = GK_SOURCE_DIR;

std::string readAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class TempDir {
public:
    TempDir() {
        std::string name = (fs::temp_directory_path() / "gk-sound-XXXXXX").string();
        path_ = ::mkdtemp(name.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The game opens its cues relative to the current directory.
class InDir {
public:
    explicit InDir(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
    ~InDir() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

// Everything written to fd 2 while it lives.
class CapturedStderr {
public:
    CapturedStderr() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~CapturedStderr() {
        restore();
        std::fclose(file_);
    }
    std::string text() {
        restore();
        return readAll("/proc/self/fd/" + std::to_string(::fileno(file_)));
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_ = -1;
};

struct Pcm {
    SDL_AudioSpec spec{};
    std::vector<std::int16_t> samples;
    double seconds() const { return static_cast<double>(samples.size()) / spec.freq; }
};

Pcm decode(const fs::path& path) {
    Pcm pcm;
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &pcm.spec, &raw, &length) == nullptr) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return pcm;
    }
    const auto* first = reinterpret_cast<const std::int16_t*>(raw);
    pcm.samples.assign(first, first + length / 2);
    SDL_FreeWAV(raw);
    return pcm;
}

double zeroCrossingsPerSecond(const Pcm& pcm) {
    int crossings = 0;
    for (std::size_t i = 1; i < pcm.samples.size(); ++i) {
        crossings += (pcm.samples[i - 1] < 0) != (pcm.samples[i] < 0);
    }
    return crossings / pcm.seconds();
}

struct Cue {
    const char* name;
    double shortest, longest; // seconds
};

const Cue kCues[] = {
    {"a.wav", 0.3, 0.5},  // chime
    {"b.wav", 0.12, 0.2}, // strike
    {"c.wav", 1.0, 1.5},  // fanfare
    {"d.wav", 0.4, 0.6},  // whistle
};

void PrintTo(const Cue& cue, std::ostream* os) { *os << cue.name; }

std::string cueName(const testing::TestParamInfo<Cue>& info) { return std::string(1, info.param.name[0]); }

TEST(SoundGenerator, RemakesTheCommittedCuesByteForByte) {
    TempDir out;
    ASSERT_EQ(std::system((std::string("'") + MAKE_CUES + "' '" + out.path().string() + "'").c_str()), 0);
    for (const Cue& cue : kCues) {
        const std::string committed = readAll(kSource / "wav" / cue.name);
        EXPECT_FALSE(committed.empty()) << cue.name;
        EXPECT_TRUE(readAll(out.path() / cue.name) == committed) << cue.name << " differs from the generator's";
    }
}

class SoundCue : public testing::TestWithParam<Cue> {};

TEST_P(SoundCue, IsAShortCleanMonoWave) {
    const fs::path path = kSource / "wav" / GetParam().name;
    const std::string bytes = readAll(path);
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");

    const Pcm pcm = decode(path);
    ASSERT_FALSE(pcm.samples.empty());
    EXPECT_EQ(pcm.spec.format, AUDIO_S16LSB);
    EXPECT_EQ(pcm.spec.channels, 1);
    EXPECT_EQ(pcm.spec.freq, 22050);
    EXPECT_GE(pcm.seconds(), GetParam().shortest);
    EXPECT_LE(pcm.seconds(), GetParam().longest);

    const int peak = std::ranges::max(pcm.samples, {}, [](int v) { return std::abs(v); });
    const double peakDb = 20.0 * std::log10(std::abs(peak) / 32768.0);
    EXPECT_GT(peakDb, -4.0);
    EXPECT_LT(peakDb, -2.0); // loud, yet well clear of clipping

    // Soft edges: a cue that starts or stops on a step clicks.
    constexpr int kNearSilence = 32768 / 100;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(std::abs(pcm.samples[i]), kNearSilence) << "sample " << i;
        EXPECT_LT(std::abs(pcm.samples[pcm.samples.size() - 1 - i]), kNearSilence) << "sample -" << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, SoundCue, testing::ValuesIn(kCues), cueName);

TEST(SoundCues, AreClearlyDifferent) {
    struct Features {
        const char* name;
        double seconds, pitch;
    };
    std::vector<Features> features;
    for (const Cue& cue : kCues) {
        const Pcm pcm = decode(kSource / "wav" / cue.name);
        features.push_back({cue.name, pcm.seconds(), zeroCrossingsPerSecond(pcm)});
    }
    auto ratio = [](double x, double y) { return std::max(x, y) / std::min(x, y); };
    for (std::size_t i = 0; i < features.size(); ++i) {
        for (std::size_t j = i + 1; j < features.size(); ++j) {
            const Features& x = features[i];
            const Features& y = features[j];
            EXPECT_GE(std::max(ratio(x.seconds, y.seconds), ratio(x.pitch, y.pitch)), 1.5)
                << x.name << " and " << y.name << " are too alike in length and brightness";
        }
    }
}

// A WAV file of 16-bit mono samples, as the game's cues are.
std::string wave(const std::vector<std::int16_t>& samples, int rate = 22050) {
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const auto bytes = std::uint32_t(samples.size() * 2);
    std::string out = "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) +
                      u16(2) + u16(16) + "data" + u32(bytes);
    out.append(reinterpret_cast<const char*>(samples.data()), bytes);
    return out;
}

std::string tone(double seconds, int rate = 22050) {
    std::vector<std::int16_t> samples(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t(8000 * std::sin(i * 0.1));
    return wave(samples, rate);
}

// Through SDL's real audio path on its dummy driver, which drains the queue in real time.
// The player works on its own thread: settle() waits for it to carry out what it was asked.
class SoundPlayback : public testing::Test {
protected:
    SoundPlayback() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // A held device takes nothing from its queue while it is measured; a PlaySound that
    // waited for its cue to play would never return under it.
    struct Held {
        explicit Held(audio::SdlPlayer& s) : sound(s) { sound.hold(true); }
        ~Held() { sound.hold(false); }
        audio::SdlPlayer& sound;
    };

    std::uint32_t sizeOf(const std::string& file) {
        return audio::SdlPlayer::convertedSize(file, sound.spec()).value_or(0);
    }

    int alerts = 0; // counted on the player's thread, read after settle()
    audio::SdlPlayer sound{[this] { ++alerts; }};
};

TEST_F(SoundPlayback, TouchesSdlOnlyFromTheFirstCueToDestruction) {
    const InDir in(kSource);
    {
        audio::SdlPlayer lazy([] {});
        lazy.settle();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_FALSE(lazy.open());
        lazy.hold(true);
        lazy.playFile("wav/a.wav");
        lazy.settle();
        EXPECT_TRUE(lazy.open());
        EXPECT_GT(lazy.queuedBytes(), 0u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SoundPlayback, ClosesOnlyWhenNothingPlaysAndReopensForTheNextCue) {
    const InDir in(kSource);
    sound.start();
    sound.closeWhenIdle();
    sound.settle();
    EXPECT_FALSE(sound.open()) << "nothing played: closed at once";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    sound.hold(true);
    sound.playFile("wav/b.wav");
    sound.closeWhenIdle();
    sound.settle();
    EXPECT_TRUE(sound.open()) << "a cue still plays";
    EXPECT_EQ(sound.queuedBytes(), sizeOf("wav/b.wav"));
    sound.hold(false);
    // The cue plays out in real time on the dummy driver (0.2 s at most), then the device closes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sound.open() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(sound.open()) << "closed once the cue had played";
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the driver stays up through the rest";

    sound.hold(true);
    sound.playFile("wav/b.wav");
    sound.settle();
    EXPECT_TRUE(sound.open());
    EXPECT_EQ(sound.queuedBytes(), sizeOf("wav/b.wav"));
    EXPECT_EQ(alerts, 0);
}

// The game's own calls fill a slot each rather than queue: they keep their order with
// everything else, and a newer one of a kind replaces one not yet carried out.
TEST_F(SoundPlayback, PlaysTheCuesByMeaningInTheOrderAsked) {
    const InDir in(kSource);
    // A start asked after a close takes it back; a close after a start closes.
    sound.start();
    sound.closeWhenIdle();
    sound.start();
    sound.settle();
    EXPECT_TRUE(sound.open());
    sound.closeWhenIdle();
    sound.settle();
    EXPECT_FALSE(sound.open());
    {
        const Held held(sound);
        sound.PlaySound(game::Cue::Strike);
        EXPECT_EQ(sound.queuedBytes(), sizeOf("wav/b.wav"));
        sound.PlaySound(game::Cue::Menu);
        sound.PlaySound(game::Cue::Clear);
        EXPECT_EQ(sound.queuedBytes(), sizeOf("wav/c.wav")) << "the last cue asked is the one that plays";
        sound.playFile("wav/d.wav");
        sound.PlaySound(game::Cue::Strike);
        EXPECT_EQ(sound.queuedBytes(), sizeOf("wav/b.wav")) << "a cue after a file plays after it";
        sound.PlaySound(game::Cue::Go);
        sound.playFile("wav/a.wav");
        EXPECT_EQ(sound.queuedBytes(), sizeOf("wav/a.wav")) << "a file after a cue plays after it";
        // A close asked after a cue waits for it to play.
        sound.closeWhenIdle();
        sound.settle();
        EXPECT_TRUE(sound.open());
    }
    EXPECT_EQ(alerts, 0);
}

// At the end of the process the device is left where it stands, not closed: closing
// waits for SDL to drain it, and the sound server copes with a client that leaves.
TEST_F(SoundPlayback, LeavesTheDeviceOpenWhenTheProcessEnds) {
    const InDir in(kSource);
    {
        audio::SdlPlayer ending([] {});
        ending.start();
        ending.PlaySound(game::Cue::Clear);
        ending.settle();
        ASSERT_TRUE(ending.open());
        ending.endWithTheProcess();
    }
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SoundPlayback, LeavesTheStopSignalsToTheProcess) {
    sound.start();
    sound.settle();
    ASSERT_TRUE(sound.open());
    for (int sig : {SIGTERM, SIGINT}) {
        struct sigaction now {};
        sigaction(sig, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << sig;
    }
}

TEST_F(SoundPlayback, EachCueCutsOffTheOneBefore) {
    const InDir in(kSource);
    sound.start();
    sound.settle();
    ASSERT_TRUE(sound.open());
    const std::vector<std::vector<std::string>> sequences = {
        {"wav/b.wav", "wav/c.wav"},
        {"wav/c.wav", "wav/b.wav"},
        {"wav/a.wav", "wav/d.wav", "wav/b.wav", "wav/b.wav"},
    };
    for (const auto& cues : sequences) {
        const Held held(sound);
        for (const auto& cue : cues) sound.playFile(cue);
        EXPECT_EQ(sound.queuedBytes(), sizeOf(cues.back())) << "after " << cues.front() << " ... " << cues.back();
    }
    sound.settle();
    EXPECT_EQ(alerts, 0);

    // What is queued is in the device's format, not the file's.
    const double rawBytes = decode("wav/c.wav").samples.size() * 2.0;
    const double grown = sound.spec().freq / 22050.0 * sound.spec().channels;
    EXPECT_NEAR(sizeOf("wav/c.wav") / rawBytes, grown, 0.01 * grown);
}

// The same bytes at half the rate: as big a file, and twice as long once converted.
std::string halfRate(std::string wav) {
    const std::string rate = wave({}, 11025).substr(24, 8);
    return wav.replace(24, 8, rate);
}

TEST_F(SoundPlayback, DecodesEachCueOnceAndNoticesAReplacedFileByItsIdentity) {
    TempDir dir;
    fs::create_directory(dir.path() / "wav");
    const InDir in(dir.path());
    const std::string c = readAll(kSource / "wav/c.wav");
    writeAll("wav/x.wav", c);
    sound.start();
    sound.settle();
    ASSERT_TRUE(sound.open());
    const Held held(sound);
    auto playedSize = [&] {
        sound.playFile("wav/x.wav");
        return sound.queuedBytes();
    };
    const std::uint32_t full = playedSize();
    EXPECT_EQ(full, sizeOf(kSource / "wav/c.wav"));

    // Rewritten in place with its size and time kept: the same file as far as anyone can
    // tell without reading it, so it is not read again.
    const auto time = fs::last_write_time("wav/x.wav");
    const std::string slow = halfRate(c);
    writeAll("slow.wav", slow);
    const std::uint32_t slowSize = sizeOf("slow.wav");
    EXPECT_GT(slowSize, 1.9 * full);
    { std::fstream("wav/x.wav", std::ios::binary | std::ios::in | std::ios::out).write(slow.data(), slow.size()); }
    fs::last_write_time("wav/x.wav", time);
    EXPECT_EQ(playedSize(), full);

    // Replaced, though as big and as old: another inode.
    writeAll("wav/y.wav", slow);
    fs::last_write_time("wav/y.wav", time);
    fs::rename("wav/y.wav", "wav/x.wav");
    EXPECT_EQ(playedSize(), slowSize);

    // Rewritten with another size, or touched.
    fs::copy_file(kSource / "wav/b.wav", "wav/x.wav", fs::copy_options::overwrite_existing);
    EXPECT_EQ(playedSize(), sizeOf(kSource / "wav/b.wav"));
    writeAll("wav/x.wav", c);
    fs::last_write_time("wav/x.wav", time);
    EXPECT_EQ(playedSize(), full);
    { std::fstream("wav/x.wav", std::ios::binary | std::ios::in | std::ios::out).write(slow.data(), slow.size()); }
    fs::last_write_time("wav/x.wav", time + std::chrono::seconds(1));
    EXPECT_EQ(playedSize(), slowSize);

    sound.settle();
    EXPECT_EQ(alerts, 0);
    fs::remove("wav/x.wav");
    sound.playFile("wav/x.wav");
    sound.settle();
    EXPECT_EQ(alerts, 1);
}

TEST_F(SoundPlayback, CutsALongCueToFiveSeconds) {
    TempDir dir;
    const fs::path file = dir.path() / "long.wav";
    writeAll(file, tone(8.0));
    sound.start();
    const SDL_AudioSpec spec = sound.spec();
    const Held held(sound);
    sound.playFile(file);
    const std::uint32_t frame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    EXPECT_NEAR(sound.queuedBytes() / double(frame * spec.freq), audio::MaxCueSeconds, 0.01);
    sound.settle();
    EXPECT_EQ(alerts, 0);
}

struct Unreadable {
    const char* name;
    std::function<void(const fs::path&)> make; // none: no such file
};

void PrintTo(const Unreadable& file, std::ostream* os) { *os << file.name; }

class SoundUnreadable : public SoundPlayback, public testing::WithParamInterface<Unreadable> {};

TEST_P(SoundUnreadable, SoundsTheAlertAndLeavesThePlayingCue) {
    const harness::Watchdog watchdog(30);
    TempDir dir;
    fs::create_directory(dir.path() / "wav");
    const InDir in(dir.path());
    fs::copy_file(kSource / "wav/c.wav", "wav/c.wav");
    const std::string bad = std::string("wav/") + GetParam().name + ".wav";
    if (GetParam().make) GetParam().make(bad);
    sound.start();
    sound.settle();
    ASSERT_TRUE(sound.open());
    const Held held(sound);

    sound.playFile("wav/c.wav");
    const std::uint32_t playing = sound.queuedBytes();
    ASSERT_GT(playing, 0u);
    // Twice: a cue refused once is refused again.
    for (int times = 1; times <= 2; ++times) {
        EXPECT_NO_THROW(sound.playFile(bad));
        sound.settle();
        EXPECT_EQ(alerts, times);
        EXPECT_EQ(sound.queuedBytes(), playing);
    }
}

auto contents(const std::string& bytes) {
    return [bytes](const fs::path& p) { writeAll(p, bytes); };
}

INSTANTIATE_TEST_SUITE_P(
    Each, SoundUnreadable,
    testing::Values(Unreadable{"none", nullptr}, Unreadable{"empty", contents("")},
                    Unreadable{"garbage", contents("this is not a wave file at all")},
                    Unreadable{"headless", contents(std::string("RIFF\4\0\0\0WAVE", 12))},
                    Unreadable{"no_samples", contents(wave({}))},
                    // Open one of these as a file and the game waits for ever, or reads for ever.
                    Unreadable{"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
                    Unreadable{"dev_zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
                    Unreadable{"folder", [](const fs::path& p) { fs::create_directory(p); }},
                    // A real wave, too big to be a cue: refused unread.
                    Unreadable{"huge", contents(tone((audio::MaxCueFileBytes / 2.0 + 1000) / 22050.0))}),
    [](const auto& info) { return std::string(info.param.name); });

// The decoder on files in wav/, for the game's device format.
class CueDecoder : public testing::Test {
protected:
    CueDecoder() {
        device.freq = 44100;
        device.format = AUDIO_S16SYS;
        device.channels = 2;
    }
    std::optional<std::vector<std::uint8_t>> load(const std::string& bytes) {
        const fs::path file = dir.path() / "cue.wav";
        writeAll(file, bytes);
        return audio::loadCue(file, device);
    }
    SDL_AudioSpec device{};
    TempDir dir;
};

// A chunk of odd size is followed by a pad byte: a WAVE with a padded LIST
// chunk before its data plays the same as without it.
TEST_F(CueDecoder, ReadsPastThePadByteOfAnOddSizedChunk) {
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    const std::string plain = tone(0.2);
    // After the format chunk: RIFF, its size, WAVE, then 24 bytes of "fmt ".
    std::string padded = plain;
    padded.insert(36, "LIST" + u32(5) + "INFOx" + std::string(1, '\0'));
    padded.replace(4, 4, u32(std::uint32_t(padded.size() - 8)));
    const auto expected = load(plain);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(load(padded), expected);
}

// A cue of exactly the largest size plays (cut to the longest a cue plays);
// one byte more is refused unread.
TEST_F(CueDecoder, TakesACueOfExactlyTheLargestSize) {
    // 44 bytes of header, the rest 16-bit samples.
    const std::string largest = tone(double(audio::MaxCueFileBytes - 44) / 2 / 22050);
    ASSERT_EQ(largest.size(), audio::MaxCueFileBytes);
    const auto full = load(largest);
    ASSERT_TRUE(full.has_value());
    EXPECT_NEAR(double(full->size()) / (4 * device.freq), audio::MaxCueSeconds, 0.01);
    EXPECT_EQ(load(largest + '\0'), std::nullopt);
}

bool machineHasSound() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const fs::path user = runtime ? runtime : "/nonexistent";
    return fs::exists("/dev/snd") || fs::exists(user / "pulse/native") || fs::exists(user / "pipewire-0");
}

// Without a usable driver the game plays nothing and says nothing. "default" leaves the
// choice to SDL, as the game does; alsa-lib is the one that complains about a missing card.
class SoundMute : public testing::TestWithParam<const char*> {};

TEST_P(SoundMute, StaysQuietOnTheConsole) {
    const std::string driver = GetParam();
    if (driver != "nosuchdriver" && machineHasSound()) GTEST_SKIP() << "this machine can play sound";
    if (driver == "default") {
        ::unsetenv("SDL_AUDIODRIVER");
    } else {
        ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    }
    const InDir in(kSource);
    int alerts = 0;
    CapturedStderr err;
    {
        audio::SdlPlayer sound([&] { ++alerts; });
        sound.start();
        sound.settle();
        EXPECT_FALSE(sound.open());
        EXPECT_NO_THROW(sound.playFile("wav/b.wav"));
        EXPECT_EQ(sound.queuedBytes(), 0u);
        EXPECT_EQ(alerts, 0);
        sound.playFile("wav/none.wav");
        sound.settle();
        EXPECT_EQ(alerts, 1); // a missing cue still gets the desktop's alert
    }
    EXPECT_EQ(err.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Each, SoundMute, testing::Values("nosuchdriver", "alsa", "default"),
                         [](const auto& info) { return std::string(info.param); });

// ---- a real sound server ----------------------------------------------------------------

// A program of our own, started with extra settings and its output sent to a file; ended
// with SIGTERM when it goes out of scope.
class Child {
public:
    Child(std::vector<std::string> argv, const std::vector<std::string>& settings, const fs::path& out) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.insert(env.end(), settings.begin(), settings.end());
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(a.data());
        for (auto& v : env) envp.push_back(v.data());
        args.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
};

// A private PulseAudio with one null sink, and its monitor recorded as raw 44.1 kHz
// stereo: what the sink played, sample for sample.
class SoundServer : public testing::Test {
protected:
    static constexpr int Rate = 44100, Loud = 64;

    void SetUp() override {
        if (!harness::onPath("pulseaudio") || !harness::onPath("parec")) GTEST_SKIP() << "needs pulseaudio and parec";
        fs::create_directory(dir.path() / "home");
        fs::create_directory(dir.path() / "run");
        fs::permissions(dir.path() / "run", fs::perms::owner_all);
        ASSERT_TRUE(startServer()) << "PulseAudio did not start";
        address_ = "unix:" + socket();
        ::setenv("PULSE_SERVER", address_.c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
    }
    void TearDown() override { ::unsetenv("PULSE_SERVER"); }

    std::string socket() const { return (dir.path() / "run/native").string(); }
    // The server, started (again) on the same socket; true once it listens.
    bool startServer() {
        server_.reset();
        fs::remove(socket());
        server_.emplace(std::vector<std::string>{"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                                                 "--disable-shm=yes", "-L",
                                                 "module-null-sink sink_name=null rate=44100", "-L",
                                                 "module-native-protocol-unix auth-anonymous=1 socket=" + socket()},
                        std::vector<std::string>{"HOME=" + (dir.path() / "home").string(),
                                                 "XDG_RUNTIME_DIR=" + (dir.path() / "run").string(),
                                                 "PULSE_RUNTIME_PATH=" + (dir.path() / "run").string()},
                        dir.path() / "server.log");
        // A real server in real time: wait (bounded) for its socket.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(socket()) && server_->running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(socket());
    }

    // Starts recording the monitor; true once the first (silent) samples have come in.
    bool record() {
        const fs::path file = dir.path() / "heard.raw";
        recorder_.emplace(std::vector<std::string>{"parec", "-s", address_, "-d", "null.monitor", "--raw",
                                                   "--format=s16le", "--rate=44100", "--channels=2"},
                          std::vector<std::string>{}, file);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (fs::file_size(file) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::file_size(file) > 0;
    }
    std::vector<std::int16_t> heard() const {
        const std::string bytes = readAll(dir.path() / "heard.raw");
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
    // Seconds from the first loud sample to the last, once the sink has fallen silent again
    // for half a second (waited for in real time, bounded).
    double heardSeconds() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        for (;;) {
            const auto s = heard();
            const auto loud = [](int v) { return std::abs(v) > Loud; };
            const auto first = std::find_if(s.begin(), s.end(), loud);
            const auto last = std::find_if(s.rbegin(), s.rend(), loud);
            if (first != s.end() && last.base() - s.begin() + Rate < std::ptrdiff_t(s.size()))
                return double(last.base() - first) / 2 / Rate;
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // The same measure of the cue itself, once converted for the sink.
    static double cueSeconds(const std::string& file) {
        SDL_AudioSpec spec{};
        spec.freq = Rate;
        spec.format = AUDIO_S16LSB;
        spec.channels = 2;
        const auto pcm = audio::loadCue(file, spec);
        if (!pcm) return -1;
        const auto* s = reinterpret_cast<const std::int16_t*>(pcm->data());
        const std::size_t n = pcm->size() / 2;
        std::size_t first = 0, last = n;
        while (first < n && std::abs(s[first]) <= Loud) ++first;
        while (last > first && std::abs(s[last - 1]) <= Loud) --last;
        return double(last - first) / 2 / Rate;
    }

    // Opens the player's device on the private server; false if SDL opened none.
    bool opened() {
        sound.start();
        sound.settle();
        return sound.open();
    }

    TempDir dir;
    std::string address_;
    std::optional<Child> server_, recorder_;
    int alerts = 0; // counted on the player's thread, read after settle()
    audio::SdlPlayer sound{[this] { ++alerts; }};
};

// The output of a command, run through the shell.
std::string outputOf(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The desktop's mixer lists the game's stream by the game's name and icon.
TEST_F(SoundServer, TheMixerShowsTheGamesNameAndIcon) {
    if (!harness::onPath("pactl")) GTEST_SKIP() << "needs pactl";
    audio::showInMixers("GORVANTE KELDRO", "gorvante-keldro");
    ASSERT_TRUE(opened()) << "SDL opened no device on the private server";
    const std::string streams = outputOf("pactl -s '" + address_ + "' list sink-inputs");
    EXPECT_NE(streams.find("media.name = \"GORVANTE KELDRO\""), std::string::npos) << streams;
    EXPECT_NE(streams.find("application.name = \"GORVANTE KELDRO\""), std::string::npos) << streams;
    EXPECT_NE(streams.find("application.icon_name = \"gorvante-keldro\""), std::string::npos) << streams;
    const std::string clients = outputOf("pactl -s '" + address_ + "' list clients");
    EXPECT_NE(clients.find("application.name = \"GORVANTE KELDRO\""), std::string::npos) << clients;
}

// The player stays connected to the server through a rest; a server restarted meanwhile
// plays the next cue, and one that was gone at a cue plays the first cue after a rest.
TEST_F(SoundServer, TheCueAfterARestFindsARestartedServer) {
    const InDir in(kSource);
    ASSERT_TRUE(opened()) << "SDL opened no device on the private server";
    sound.closeWhenIdle();
    sound.settle();
    ASSERT_FALSE(sound.open());

    ASSERT_TRUE(startServer()) << "PulseAudio did not start again";
    ASSERT_TRUE(record()) << "parec recorded nothing";
    sound.playFile("wav/b.wav");
    sound.settle();
    EXPECT_TRUE(sound.open()) << "the cue found no device on the new server";
    EXPECT_GE(heardSeconds(), cueSeconds("wav/b.wav") - 0.005) << "the new server did not play the cue";

    sound.closeWhenIdle();
    for (int i = 0; i < 300 && sound.open(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(sound.open()) << "the rest closed nothing";
    recorder_.reset();
    server_.reset();
    sound.playFile("wav/b.wav");
    sound.settle();
    EXPECT_FALSE(sound.open()) << "a device with no server";
    ASSERT_TRUE(startServer()) << "PulseAudio did not start again";
    // Play does not probe again at each cue; the next rest lets the next cue try.
    sound.closeWhenIdle();
    sound.hold(true);
    sound.playFile("wav/b.wav");
    sound.settle();
    EXPECT_TRUE(sound.open()) << "the server came back, the cue found no device";
    EXPECT_GT(sound.queuedBytes(), 0u);
    sound.hold(false);
    EXPECT_EQ(alerts, 0);
}

// The threads of this process, by count.
std::size_t threadCount() { return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()); }

// The cue goes to the server's stream with nothing of SDL's audio in between, and through a
// rest nothing is left that could wake: no thread but the player's own.
TEST_F(SoundServer, PlaysOnTheServersStreamAndLeavesNoThreadToARest) {
    const InDir in(kSource);
    const std::size_t before = threadCount();
    ASSERT_TRUE(opened()) << "no stream on the private server";
    sound.playFile("wav/b.wav");
    sound.settle();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio was started where a server plays";
    sound.closeWhenIdle();
    for (int i = 0; i < 300 && sound.open(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(sound.open()) << "the rest closed nothing";
    EXPECT_EQ(threadCount(), before + 1) << "a thread besides the player's stays through the rest";
    EXPECT_EQ(alerts, 0);
}

// Nothing of the sound stack is mapped until the device is asked for; on a server, the
// cues play through libpulse alone, since the stream takes them as their files hold them.
// SDL is loaded only for a cue in another format, which it converts for the stream.
TEST_F(SoundServer, LoadsNoLibraryBeforeTheDeviceIsAskedFor) {
    const InDir in(kSource);
    const fs::path other = dir.path() / "other.wav";
    writeAll(other, tone(0.5, 44100));
    const std::string said = outputOf(std::string("'") + LOADING_PROBE + "' '" + other.string() + "'");
    EXPECT_NE(said.find("prepared pulse=0 sdl=0 open=0\n"), std::string::npos) << said;
    EXPECT_NE(said.find("started pulse=1 sdl=0 open=1\n"), std::string::npos) << said;
    EXPECT_NE(said.find("played pulse=1 sdl=0 open=1\n"), std::string::npos) << said;
    EXPECT_NE(said.find("converted pulse=1 sdl=1 open=1\nqueued=1\n"), std::string::npos) << said;
}

// Held, the server takes nothing from the stream: what it holds is the last cue alone.
TEST_F(SoundServer, EachCueTakesThePlaceOfTheOneBeforeOnTheStream) {
    const InDir in(kSource);
    ASSERT_TRUE(opened()) << "no stream on the private server";
    const std::vector<std::vector<std::string>> sequences = {
        {"wav/c.wav", "wav/b.wav"},
        {"wav/b.wav", "wav/c.wav"},
        {"wav/a.wav", "wav/d.wav", "wav/b.wav", "wav/b.wav"},
    };
    sound.hold(true);
    for (const auto& cues : sequences) {
        for (const auto& cue : cues) sound.playFile(cue);
        EXPECT_EQ(sound.queuedBytes(), audio::SdlPlayer::convertedSize(cues.back(), sound.spec()))
            << "after " << cues.front() << " ... " << cues.back();
    }
    sound.hold(false);
    sound.settle();
    EXPECT_EQ(alerts, 0);
}

// A cue in a format other than the stream's reaches it converted, as long as it is.
TEST_F(SoundServer, ACueInAnotherFormatIsConvertedForTheStream) {
    ASSERT_TRUE(opened()) << "no stream on the private server";
    const fs::path other = dir.path() / "other.wav";
    writeAll(other, tone(0.5, 44100));
    const SDL_AudioSpec spec = sound.spec();
    sound.hold(true);
    sound.playFile(other);
    const std::uint32_t queued = sound.queuedBytes();
    EXPECT_EQ(queued, audio::SdlPlayer::convertedSize(other, spec));
    EXPECT_NEAR(queued / double(SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels * spec.freq), 0.5, 0.01);
    sound.hold(false);
    sound.settle();
    EXPECT_EQ(alerts, 0);
}

struct Heard {
    std::vector<std::string> played; // in quick succession
};

void PrintTo(const Heard& h, std::ostream* os) {
    for (const auto& f : h.played) *os << f << " ";
}

class SoundServerPlays : public SoundServer, public testing::WithParamInterface<Heard> {};

// The sink plays the last of cues played in quick succession to its end, and none of the
// ones it cut off to theirs.
TEST_P(SoundServerPlays, TheLastCueToItsEnd) {
    const InDir in(kSource);
    ASSERT_TRUE(opened()) << "SDL opened no device on the private server";
    // Each cue decoded once before the recording, so what is heard is the cut and not a
    // first decode on a busy machine; then the sink left to fall silent (real time, bounded).
    for (const auto& cue : GetParam().played) sound.playFile(cue);
    sound.settle();
    for (int i = 0; i < 300 && sound.queuedBytes() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(record()) << "parec recorded nothing";
    for (const auto& cue : GetParam().played) sound.playFile(cue);
    const double heard = heardSeconds();
    const double last = cueSeconds(GetParam().played.back());
    ASSERT_GT(last, 0.1);
    EXPECT_GE(heard, last - 0.005) << "the last cue was not heard to its end";
    // What came before was cut off: not heard to its end. (How soon depends on how busy
    // the machine keeps the player's thread; within a few buffers when it is idle.)
    double before = 0;
    for (std::size_t i = 0; i + 1 < GetParam().played.size(); ++i) before += cueSeconds(GetParam().played[i]);
    if (before > 0) {
        EXPECT_LT(heard, last + before) << "a cue played to its end though another followed";
    }
    sound.settle();
    EXPECT_EQ(alerts, 0);
}

INSTANTIATE_TEST_SUITE_P(Each, SoundServerPlays,
                         testing::Values(Heard{{"wav/b.wav"}}, Heard{{"wav/b.wav", "wav/c.wav"}},
                                         Heard{{"wav/c.wav", "wav/b.wav"}},
                                         Heard{{"wav/a.wav", "wav/d.wav", "wav/b.wav"}}),
                         [](const auto& info) {
                             std::string name;
                             for (const auto& f : info.param.played) name += f.substr(4, 1);
                             return name;
                         });

} // namespace
