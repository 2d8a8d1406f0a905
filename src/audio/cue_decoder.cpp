#include "audio/cue_decoder.h"
#include "audio/sdl_library.h"
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace audio {

namespace {

FileIdentity identityOf(const struct stat& st) {
    return {.device = st.st_dev,
            .inode = st.st_ino,
            .size = st.st_size,
            .modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// The whole of a regular file no bigger than MaxCueFileBytes. O_NONBLOCK keeps a FIFO or a
// device put in a cue's place from blocking the open; fstat then refuses it.
std::optional<std::vector<std::uint8_t>> readSmallFile(const std::string& file, FileIdentity* identity) {
    struct Fd {
        int fd;
        ~Fd() {
            if (fd >= 0) ::close(fd);
        }
    } const opened{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    const int fd = opened.fd;
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || std::size_t(st.st_size) > MaxCueFileBytes)
        return std::nullopt;
    if (identity) *identity = identityOf(st);
    // One byte more than the limit shows a file that grew since fstat.
    std::vector<std::uint8_t> bytes(std::size_t(st.st_size) + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += std::size_t(n);
    }
    if (got > MaxCueFileBytes) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

std::uint32_t readLe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void writeLe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

// SDL allocates the size a chunk declares before it reads the chunk, so a few
// bytes that claim 4 GiB of sound would have it ask for 4 GiB. Each size is cut
// to what the file holds; SDL reads a short data chunk the same way either way,
// up to its last whole frame.
std::vector<std::uint8_t> withSizesTheFileHolds(std::vector<std::uint8_t> bytes) {
    std::size_t at = 0;
    // SDL takes a file with or without its RIFF header.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        writeLe32(bytes.data() + 4,
                  std::min<std::uint32_t>(readLe32(bytes.data() + 4), std::uint32_t(bytes.size() - 8)));
        at = 12;
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "WAVE", 4) == 0) {
        at = 4;
    } else {
        return bytes;
    }
    while (at + 8 <= bytes.size()) {
        const std::size_t room = bytes.size() - (at + 8);
        std::uint32_t size = readLe32(bytes.data() + at + 4);
        if (size > room) {
            size = std::uint32_t(room);
            writeLe32(bytes.data() + at + 4, size);
        }
        at += 8 + std::size_t(size) + (size & 1);
    }
    return bytes;
}

std::uint16_t readLe16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

// A plain PCM wave whose samples are already in the device's format needs no conversion,
// and so not SDL: its samples, whole frames, at most MaxCueSeconds of them. Nothing for
// anything else, which SDL then decodes. The chunk sizes are the ones the file holds.
std::optional<std::vector<std::uint8_t>> samplesAsTheyAre(const std::vector<std::uint8_t>& wave,
                                                          const SDL_AudioSpec& device) {
    if (device.format != AUDIO_S16LSB || device.channels == 0 || device.freq <= 0 || wave.size() < 12 ||
        std::memcmp(wave.data(), "RIFF", 4) != 0 || std::memcmp(wave.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    bool formatSeen = false;
    for (std::size_t at = 12; at + 8 <= wave.size();) {
        const std::uint8_t* chunk = wave.data() + at;
        const std::uint32_t size = readLe32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Format 1 (PCM), the device's channels and rate, 16 bits a sample.
            if (formatSeen || size < 16 || readLe16(chunk + 8) != 1 || readLe16(chunk + 10) != device.channels ||
                readLe32(chunk + 12) != std::uint32_t(device.freq) || readLe16(chunk + 22) != 16)
                return std::nullopt;
            formatSeen = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!formatSeen) return std::nullopt;
            const std::size_t frame = 2 * std::size_t(device.channels);
            const std::size_t longest = std::size_t(device.freq) * MaxCueSeconds * frame;
            const std::size_t length = std::min<std::size_t>(size, longest) / frame * frame;
            if (length == 0) return std::nullopt;
            return std::vector<std::uint8_t>(chunk + 8, chunk + 8 + length);
        }
        at += 8 + std::size_t(size) + (size & 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<FileIdentity> identify(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return identityOf(st);
}

std::optional<std::vector<std::uint8_t>> loadCue(const std::string& file, const SDL_AudioSpec& device,
                                                 FileIdentity* identity) {
    const auto bytes = readSmallFile(file, identity);
    if (!bytes) return std::nullopt;
    return decodeCue(*bytes, device);
}

std::optional<std::vector<std::uint8_t>> decodeCue(const std::vector<std::uint8_t>& bytes,
                                                   const SDL_AudioSpec& device) {
    if (bytes.empty() || bytes.size() > MaxCueFileBytes) return std::nullopt;
    const std::vector<std::uint8_t> wave = withSizesTheFileHolds(bytes);
    if (auto same = samplesAsTheyAre(wave, device)) return same;
    const SdlLibrary* sdl = audio::sdl();
    if (!sdl) return std::nullopt;
    SDL_AudioSpec source{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (sdl->LoadWAV_RW(sdl->RWFromConstMem(wave.data(), int(wave.size())), 1, &source, &raw, &length) == nullptr)
        return std::nullopt;
    const std::unique_ptr<Uint8, decltype(sdl->FreeWAV)> owned(raw, sdl->FreeWAV);
    const Uint32 frame = SDL_AUDIO_BITSIZE(source.format) / 8 * std::max<Uint32>(source.channels, 1);
    const std::uint64_t longest = std::uint64_t(std::max(source.freq, 0)) * MaxCueSeconds * frame;
    length = Uint32(std::min<std::uint64_t>(length, longest) / frame * frame);
    if (length == 0) return std::nullopt;

    SDL_AudioCVT cvt;
    if (sdl->BuildAudioCVT(&cvt, source.format, source.channels, source.freq, device.format, device.channels,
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
    // A rate far above the device's can leave no whole frame: nothing to play.
    if (sdl->ConvertAudio(&cvt) < 0 || cvt.len_cvt <= 0) return std::nullopt;
    pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    return pcm;
}

} // namespace audio
