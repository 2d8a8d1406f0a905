#include "audio/cue_decoder.h"
#include <algorithm>
#include <cstring>
#include <memory>

namespace audio {

std::optional<std::vector<std::uint8_t>> loadCue(const std::string& file, const SDL_AudioSpec& device) {
    SDL_AudioSpec source{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &source, &raw, &length) == nullptr) return std::nullopt;
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(raw, &SDL_FreeWAV);
    if (length == 0) return std::nullopt;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, device.format, device.channels,
                          device.freq) < 0) {
        return std::nullopt;
    }
    // The conversion works in place and may need len_mult times the room of the input.
    std::vector<std::uint8_t> pcm(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(pcm.data(), raw, length);
    if (!cvt.needed) {
        pcm.resize(length);
        return pcm;
    }
    cvt.buf = pcm.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) return std::nullopt;
    pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    return pcm;
}

} // namespace audio
