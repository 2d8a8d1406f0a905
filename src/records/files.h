#pragma once
// The platform's file calls, and only those the score file needs: one source
// file per platform implements this (posix_files.cpp here), so the record
// logic above it stays the same everywhere.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace records::files {

enum class Kind {
    Missing,     // nothing there: a save creates `target`
    Regular,     // read
    Directory,   // never replaced
    Special,     // FIFO, device, socket: never opened, never replaced
    ForeignLink, // a symlink another user owns: never followed
    Unreadable,  // a regular file that cannot be read (see `error`)
};

struct Found {
    Kind kind = Kind::Missing;
    std::filesystem::path target; // where the name leads through the player's own symlinks
    std::string bytes;            // Regular: the first bytes, at most `limit` + 1
    bool more = false;            // Regular: it goes on past `limit` bytes
    std::uintmax_t links = 1;     // Regular: its hard links
    int error = 0;                // Unreadable: why
};

// Never blocks and never follows a symlink swapped in after the name was looked up.
Found find(const std::filesystem::path& name, std::size_t limit);

struct Failure {
    std::filesystem::path file; // the name that failed
    int error = 0;
};

// Writes `bytes` to a fresh, randomly named file beside `target` and renames
// it over `target`, so a crash leaves the old file or the new one. The new
// file takes the owner and mode of `like` when that is a regular file, else
// 0600. With `aside`, `target` is first renamed to it, keeping its bytes.
std::optional<Failure> replace(const std::filesystem::path& target, std::string_view bytes,
                               const std::filesystem::path& like, const std::filesystem::path* aside = nullptr);

// Removes the temporary files crashed saves left beside `target`. Call under the lock.
void removeLeftovers(const std::filesystem::path& target);

// Advisory and exclusive, on the folder holding `file`, released on destruction.
// Waits a bounded while for another copy of the game; past that it goes on
// without, since a save must not hang the game.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return held_; }

private:
    std::intptr_t handle_ = -1;
    bool held_ = false;
};

// The system's text for an error number, in UTF-8 whatever the locale's encoding.
std::string errorText(int error);

} // namespace records::files
