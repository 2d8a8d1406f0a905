// The cue decoder on any bytes, as a file put in wav/ may hold: it never
// crashes or reads past its input, and whatever it gives back is whole frames
// of the device's format, no longer than a cue may play.
#include "audio/cue_decoder.h"
#include "audio/sdl_library.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

SDL_AudioSpec device(int freq, SDL_AudioFormat format, Uint8 channels) {
    SDL_AudioSpec spec{};
    spec.freq = freq;
    spec.format = format;
    spec.channels = channels;
    spec.samples = 512;
    return spec;
}

// The game's own device format, the sound server's stream (which takes a plain wave in it as
// the file holds it, without SDL), and two that make SDL convert every way.
const SDL_AudioSpec kDevices[] = {device(44100, AUDIO_S16SYS, 2), device(22050, AUDIO_S16LSB, 1),
                                  device(48000, AUDIO_F32SYS, 6), device(8000, AUDIO_U8, 1)};

[[noreturn]] void fail(const char* what, const SDL_AudioSpec& d, std::size_t bytes) {
    std::fprintf(stderr, "%s: %zu bytes for %d Hz, format %#x, %d channels\n", what, bytes, d.freq, d.format,
                 d.channels);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (audio::sdl()) return 0;
    std::fputs("cues_fuzz: SDL (libSDL2-2.0.so.0) cannot be loaded\n", stderr);
    std::exit(1);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exactly-sized heap copy, so AddressSanitizer catches a read one byte past the end.
    const std::vector<std::uint8_t> bytes(data, data + size);
    for (const SDL_AudioSpec& d : kDevices) {
        const auto pcm = audio::decodeCue(bytes, d);
        if (!pcm) continue;
        const std::size_t frame = SDL_AUDIO_BITSIZE(d.format) / 8 * d.channels;
        if (pcm->empty() || pcm->size() % frame != 0) fail("not whole frames", d, pcm->size());
        // A conversion may round the length up by a frame or so.
        if (pcm->size() > (std::size_t(audio::MaxCueSeconds) * d.freq + 64) * frame) fail("too long", d, pcm->size());
    }
    return 0;
}
