// The cues and the SDL audio service: the committed cues are what the generator makes and
// each is a clean, short cue of its own; playing one cuts off the last, an unreadable cue
// sounds the alert, and a machine without sound stays quiet.

#include "audio/sdl_player.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <signal.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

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

// Through SDL's real audio path on its dummy driver, which drains the queue in real time.
class SoundPlayback : public testing::Test {
protected:
    SoundPlayback() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Holding the device lock stops the driver draining the queue while it is measured; a
    // PlaySound that waited for its cue to play would never return under it.
    struct Held {
        explicit Held(const audio::SdlPlayer& s) : device(s.device()) { SDL_LockAudioDevice(device); }
        ~Held() { SDL_UnlockAudioDevice(device); }
        SDL_AudioDeviceID device;
    };

    int alerts = 0;
    audio::SdlPlayer sound{[this] { ++alerts; }};
};

TEST_F(SoundPlayback, TouchesSdlOnlyFromTheFirstCueToDestruction) {
    const InDir in(kSource);
    {
        audio::SdlPlayer lazy([] {});
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_FALSE(lazy.open());
        lazy.playFile("wav/a.wav");
        EXPECT_TRUE(lazy.open());
        EXPECT_GT(lazy.queuedBytes(), 0u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SoundPlayback, ClosesOnlyWhenNothingPlaysAndReopensForTheNextCue) {
    const InDir in(kSource);
    sound.playFile("wav/c.wav");
    {
        const Held held(sound);
        EXPECT_FALSE(sound.closeIfIdle());
        SDL_ClearQueuedAudio(sound.device());
    }
    EXPECT_TRUE(sound.closeIfIdle());
    EXPECT_FALSE(sound.open());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    sound.playFile("wav/b.wav");
    EXPECT_TRUE(sound.open());
    EXPECT_GT(sound.queuedBytes(), 0u);
    EXPECT_EQ(alerts, 0);
}

TEST_F(SoundPlayback, LeavesTheStopSignalsToTheProcess) {
    sound.start();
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
    ASSERT_TRUE(sound.open());
    const std::vector<std::vector<std::string>> sequences = {
        {"wav/b.wav", "wav/c.wav"},
        {"wav/c.wav", "wav/b.wav"},
        {"wav/a.wav", "wav/d.wav", "wav/b.wav", "wav/b.wav"},
    };
    for (const auto& cues : sequences) {
        const Held held(sound);
        for (const auto& cue : cues) sound.playFile(cue);
        const auto last = audio::SdlPlayer::convertedSize(cues.back(), sound.spec());
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(sound.queuedBytes(), *last) << "after " << cues.front() << " ... " << cues.back();
    }
    EXPECT_EQ(alerts, 0);

    // What is queued is in the device's format, not the file's.
    const double rawBytes = decode("wav/c.wav").samples.size() * 2.0;
    const double grown = sound.spec().freq / 22050.0 * sound.spec().channels;
    EXPECT_NEAR(*audio::SdlPlayer::convertedSize("wav/c.wav", sound.spec()) / rawBytes, grown, 0.01 * grown);
}

TEST_F(SoundPlayback, ReadsTheCueAfreshEachTime) {
    TempDir dir;
    fs::create_directory(dir.path() / "wav");
    const InDir in(dir.path());
    fs::copy_file(kSource / "wav/c.wav", "wav/x.wav");
    sound.start();
    ASSERT_TRUE(sound.open());
    const Held held(sound);

    sound.playFile("wav/x.wav");
    EXPECT_EQ(sound.queuedBytes(), audio::SdlPlayer::convertedSize(kSource / "wav/c.wav", sound.spec()));
    fs::copy_file(kSource / "wav/b.wav", "wav/x.wav", fs::copy_options::overwrite_existing);
    sound.playFile("wav/x.wav");
    EXPECT_EQ(sound.queuedBytes(), audio::SdlPlayer::convertedSize(kSource / "wav/b.wav", sound.spec()));
    EXPECT_EQ(alerts, 0);
    fs::remove("wav/x.wav");
    sound.playFile("wav/x.wav");
    EXPECT_EQ(alerts, 1);
}

struct Unreadable {
    const char* name;
    std::optional<std::string> contents; // none: no such file
};

void PrintTo(const Unreadable& file, std::ostream* os) { *os << file.name; }

class SoundUnreadable : public SoundPlayback, public testing::WithParamInterface<Unreadable> {};

TEST_P(SoundUnreadable, SoundsTheAlertAndLeavesThePlayingCue) {
    TempDir dir;
    fs::create_directory(dir.path() / "wav");
    const InDir in(dir.path());
    fs::copy_file(kSource / "wav/c.wav", "wav/c.wav");
    const std::string bad = std::string("wav/") + GetParam().name + ".wav";
    if (GetParam().contents) writeAll(bad, *GetParam().contents);
    sound.start();
    ASSERT_TRUE(sound.open());
    const Held held(sound);

    sound.playFile("wav/c.wav");
    const std::uint32_t playing = sound.queuedBytes();
    ASSERT_GT(playing, 0u);
    EXPECT_NO_THROW(sound.playFile(bad));
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(sound.queuedBytes(), playing);
}

INSTANTIATE_TEST_SUITE_P(Each, SoundUnreadable,
                         testing::Values(Unreadable{"none", std::nullopt}, Unreadable{"empty", ""},
                                         Unreadable{"garbage", "this is not a wave file at all"},
                                         Unreadable{"headless", std::string("RIFF\4\0\0\0WAVE", 12)}),
                         [](const auto& info) { return std::string(info.param.name); });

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
        EXPECT_FALSE(sound.open());
        EXPECT_NO_THROW(sound.playFile("wav/b.wav"));
        EXPECT_EQ(sound.queuedBytes(), 0u);
        EXPECT_EQ(alerts, 0);
        sound.playFile("wav/none.wav");
        EXPECT_EQ(alerts, 1); // a missing cue still gets the desktop's alert
    }
    EXPECT_EQ(err.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Each, SoundMute, testing::Values("nosuchdriver", "alsa", "default"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
