#pragma once
#include <cstdint>

namespace game {

// Uniform numbers in [0, 1) from a fixed seed, the same with every standard
// library: splitmix64, whose top 53 bits make the fraction.
class Random {
public:
    static constexpr std::uint64_t FixedSeed = 0x4B454C44524F0101ull;
    Random() { seed(FixedSeed); }
    void seed(std::uint64_t s) { state_ = s; }
    double next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return double(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t state_ = 0;
};

} // namespace game
