#pragma once
#include <SDL.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace audio {

// Reads a WAV file and converts it to the given device format, ready to queue.
// Nothing when the file is missing, empty, not a WAV, or cannot be converted.
std::optional<std::vector<std::uint8_t>> loadCue(const std::string& file, const SDL_AudioSpec& device);

} // namespace audio
