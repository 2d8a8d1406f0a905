#pragma once
#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace audio {

// Cues are short: a file bigger than this is refused unread, and a longer sound is cut.
constexpr std::size_t MaxCueFileBytes = 4 << 20;
constexpr int MaxCueSeconds = 5;

// What tells one version of a file from another without reading it: a file replaced or
// rewritten changes at least one of these.
struct FileIdentity {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of what lies at file now; nothing if there is no such file. Never opens it,
// so a FIFO cannot block.
std::optional<FileIdentity> identify(const std::string& file);

// Reads a WAV file and converts it to the given device format, ready to queue: a plain
// 16-bit PCM wave already in that format as it is, anything else through SDL. Opens
// without blocking and reads only a regular file of at most MaxCueFileBytes; keeps at most
// MaxCueSeconds of sound. Nothing when the file is missing, not a regular file, too big,
// empty, not a WAV, or cannot be converted. identity, if given, receives the identity of
// the file that was read.
std::optional<std::vector<std::uint8_t>> loadCue(const std::string& file, const SDL_AudioSpec& device,
                                                 FileIdentity* identity = nullptr);

// The decoding half of loadCue, on the bytes of a file: whatever they are, whole
// frames of the device's format, at most MaxCueSeconds of them, or nothing.
std::optional<std::vector<std::uint8_t>> decodeCue(const std::vector<std::uint8_t>& bytes, const SDL_AudioSpec& device);

} // namespace audio
