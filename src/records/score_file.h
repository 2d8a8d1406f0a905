#pragma once

#include "records/records.h"
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace records {

// GORVANTE.dat in one folder: loaded without ever blocking, saved atomically,
// shared safely by copies of the game running side by side.
class ScoreFile {
public:
    explicit ScoreFile(std::filesystem::path dir = ".");

    struct Loaded {
        bool exists = false; // a regular file is there (devices, FIFOs, folders are not)
        Records values;
        bool whole = false;
        std::optional<std::string> problem; // a file is there that the game cannot use: names it, says why
        bool pending = false; // journals of records not yet in the file were read too: a save folds them in
    };
    // Never blocks, never throws. A symlink another user owns is not followed.
    Loaded load();

    struct Saved {
        bool busy = false;                  // nothing written: another copy holds the lock, try again
        std::optional<std::string> failure; // nothing written: names the file and the failure
        std::optional<std::string> notice;  // written, with something the player should know
        Records values;                     // the records now: per mode the higher of the file's and ours
    };
    // Under the folder's lock, reads the file again and writes per mode the
    // higher of its record, every journal's and ours, so a record another copy
    // of the game set is never lowered; then removes the journals it folded in.
    // Writes nothing without the lock, which another copy may hold: waits for
    // it at most `patience`. A damaged file is first kept as GORVANTE.dat.bak,
    // or under the first of .bak2, .bak3... that is taken by nothing at all.
    Saved store(const Records& ours, std::chrono::milliseconds patience = std::chrono::seconds(2));
    // nullopt on success, else one line naming the file and the failure.
    std::optional<std::string> save(const Records& r);

    // Keeps `r` beside the file without the lock, for a save the lock keeps
    // out: a journal of this copy, GORVANTE.dat.pending-<random>, written
    // whole or not at all, which the next save of any copy or the next start
    // folds in. Replaces this copy's previous journal. nullopt on success.
    std::optional<std::string> journal(const Records& r);

    // Runs inside every save with the lock held, before the file is read
    // again: a test stops a save midway here, as a slow disk would.
    std::function<void()> whileLocked;
    // Runs inside every load before the file is read: a test holds a read up
    // here, as a slow network folder would.
    std::function<void()> whileReading;

    const std::filesystem::path& path() const;

private:
    std::filesystem::path path_;
    std::filesystem::path journal_; // this copy's last journal, if it may still be there
};

} // namespace records
