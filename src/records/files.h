#pragma once
// The platform's file calls, and only those the score file needs: one source
// file per platform implements this (posix_files.cpp here), so the record
// logic above it stays the same everywhere.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records::files {

enum class Kind {
    Missing,     // nothing there: a save creates `target`
    Regular,     // read
    Directory,   // never replaced
    Special,     // FIFO, device, socket: never opened, never replaced
    ForeignLink, // a symlink another user owns: never followed
    Unreadable,  // a regular file that cannot be read (see `error`)
    Hidden,      // a regular file the platform marks hidden or system: read, but not the game's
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
// A file another copy of the game renames into place meanwhile is read again.
Found find(const std::filesystem::path& name, std::size_t limit);

// What the name itself is, never following it.
Kind kindOf(const std::filesystem::path& name);

struct Failure {
    std::filesystem::path file; // the name that failed
    int error = 0;
};

// Writes `bytes` to a fresh, randomly named file beside `target` and renames
// it over `target`, so a crash leaves the old file or the new one. The fresh
// file is held, so that no other copy's sweep takes it for a leftover. The new
// file takes the owner and mode of `like` when that is a regular file, else
// 0600. With `aside`, `target` is first renamed to it, keeping its bytes.
std::optional<Failure> replace(const std::filesystem::path& target, std::string_view bytes,
                               const std::filesystem::path& like, const std::filesystem::path* aside = nullptr);

// Removes the temporary files crashed saves left beside `target`, never one
// that a save is still writing. Call under the lock.
void removeLeftovers(const std::filesystem::path& target);

// The journals of records still to be folded into `target`: this user's plain
// files beside it named `target`.pending-<16 hex digits>, in no order.
std::vector<std::filesystem::path> journals(const std::filesystem::path& target);
// A fresh journal's name beside `target`, one no other copy will choose.
std::filesystem::path newJournalName(const std::filesystem::path& target);
// Removes one file, never a folder; a name already gone is no failure.
void removeFile(const std::filesystem::path& file);

// Exclusive between this user's copies of the game saving into the folder
// holding `file`, released on destruction. Waits at most `patience` for
// another copy to let go of it; nothing may be written without it, except
// where the file system has no locks at all (some network mounts): then
// `held()` and `withoutLocks()` are both true, and the save's merge alone
// keeps the copies' records.
class FolderLock {
public:
    FolderLock(const std::filesystem::path& file, std::chrono::milliseconds patience);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return held_; }
    bool withoutLocks() const { return withoutLocks_; }
    // Not held because another copy holds it, so a later try may succeed.
    bool busy() const { return !held_ && error_ == 0; }
    // Not held because the folder cannot be locked at all: why.
    int error() const { return error_; }

private:
    [[maybe_unused]] std::intptr_t handle_ = -1; // the lock's file or handle, where the platform has one
    bool held_ = false;
    bool withoutLocks_ = false;
    int error_ = 0;
};

// The system's text for an error number, in UTF-8 whatever the locale's encoding.
std::string errorText(int error);

} // namespace records::files
