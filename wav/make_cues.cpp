// Synthesises the game's four sound cues as 16-bit mono 22050 Hz WAV files:
//   make-cues <folder>   writes a.wav (chime), b.wav (strike), c.wav (fanfare), d.wav (whistle).
// Every run writes the same bytes: plain IEEE maths and a fixed-seed PRNG, no clock, no state.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// -3 dBFS leaves headroom for the resampler on the way to the sound card.
const double kPeak = std::pow(10.0, -3.0 / 20.0);

using Samples = std::vector<double>;

Samples blank(double seconds) { return Samples(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0); }

double at(std::size_t i) { return static_cast<double>(i) / kRate; }

// Raised-cosine ramps: a cue must never start or stop on a step, which clicks.
double ramp(double x) { return x >= 1.0 ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * x); }

void fade(Samples& s, double in, double out) {
    const double end = at(s.size() - 1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] *= ramp(at(i) / in) * ramp((end - at(i)) / out);
    }
}

// The engine's raw output is fixed by the standard; the distributions are not, so map it by hand.
class Noise {
public:
    double next() { return static_cast<double>(engine_()) / engine_.max() * 2.0 - 1.0; }

private:
    std::minstd_rand engine_{20240611};
};

// A brassy note (sawtooth-like stack of harmonics) with its own soft edges, mixed into s.
void addNote(Samples& s, double start, double length, double freq, double gain) {
    const auto first = static_cast<std::size_t>(std::lround(start * kRate));
    const auto count = static_cast<std::size_t>(std::lround(length * kRate));
    for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
        const double t = at(i);
        double v = 0.0;
        for (int h = 1; h <= 6; ++h) v += std::sin(kTwoPi * freq * h * t) / h;
        s[first + i] += gain * v * ramp(t / 0.012) * ramp((length - t) / 0.04);
    }
}

// Two inharmonic partials, the upper one dying first, as a struck bell does.
Samples chime() {
    Samples s = blank(0.42);
    const double f = 1318.51; // E6
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        s[i] = std::sin(kTwoPi * f * t) * std::exp(-t / 0.12) +
               0.5 * std::sin(kTwoPi * f * 2.76 * t) * std::exp(-t / 0.05);
    }
    fade(s, 0.002, 0.04);
    return s;
}

// A crack of high-passed noise over a thump that drops in pitch; the attack is instant
// so a strike is heard the moment it happens.
Samples strike() {
    Samples s = blank(0.16);
    Noise noise;
    double previous = 0.0, phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        const double white = noise.next();
        const double crack = (white - previous) * 0.5 * std::exp(-t / 0.012);
        previous = white;
        phase += kTwoPi * (55.0 + 125.0 * std::exp(-t / 0.025)) / kRate;
        s[i] = 0.7 * crack + std::sin(phase) * std::exp(-t / 0.05);
    }
    fade(s, 0.002, 0.03);
    return s;
}

// C5 E5 G5 climbing, then the C major chord held and let go.
Samples fanfare() {
    Samples s = blank(1.2);
    const double c5 = 523.25, e5 = 659.26, g5 = 783.99, c6 = 1046.50;
    addNote(s, 0.00, 0.14, c5, 1.0);
    addNote(s, 0.15, 0.14, e5, 1.0);
    addNote(s, 0.30, 0.14, g5, 1.0);
    for (double f : {c5, e5, g5, c6}) addNote(s, 0.45, 0.75, f, 0.45);
    fade(s, 0.005, 0.25);
    return s;
}

// A high tone warbled in pitch and loudness by the pea rattling in the whistle, with breath.
Samples whistle() {
    Samples s = blank(0.5);
    Noise noise;
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        const double trill = std::sin(kTwoPi * 28.0 * t);
        phase += kTwoPi * (2900.0 + 120.0 * trill) / kRate;
        s[i] = (0.6 + 0.4 * trill) * (std::sin(phase) + 0.15 * std::sin(2.0 * phase)) + 0.06 * noise.next();
    }
    fade(s, 0.02, 0.05);
    return s;
}

void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) out.push_back(static_cast<char>((value >> (8 * b)) & 0xff));
}

bool writeWav(const std::filesystem::path& path, Samples s) {
    const double loudest = std::ranges::max(s, {}, [](double v) { return std::abs(v); });
    const double scale = kPeak * 32767.0 / std::abs(loudest);
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::string out = "RIFF";
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4); // fmt chunk size
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, kRate, 4);
    putLe(out, kRate * 2, 4); // bytes per second
    putLe(out, 2, 2);         // bytes per frame
    putLe(out, 16, 2);        // bits per sample
    out += "data";
    putLe(out, dataBytes, 4);
    for (double v : s) {
        putLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * scale))), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const bool ok = writeWav(folder / "a.wav", chime()) && writeWav(folder / "b.wav", strike()) &&
                    writeWav(folder / "c.wav", fanfare()) && writeWav(folder / "d.wav", whistle());
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write the cues into %s\n", argv[0], folder.c_str());
        return 1;
    }
    return 0;
}
