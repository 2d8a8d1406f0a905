#include "records/score_file.h"
#include "records/files.h"
#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

namespace records {
namespace fs = std::filesystem;
namespace {

// Three records padded to 14 columns take 44 bytes; anything past this is not ours.
constexpr std::size_t kReadLimit = 4096;

std::string reason(const fs::path& file, int error) {
    return file.filename().string() + ": " + files::errorText(error);
}

std::string foreignLink(const fs::path& file) {
    return file.filename().string() + ": a symbolic link owned by another user, not followed";
}

// When the file goes on past the limit, a number running into the cut is
// dropped rather than read short.
Parsed parseRead(const files::Found& found) {
    std::string_view text = found.bytes;
    if (found.more) text = text.substr(0, text.find_last_of(" \t,\r\n", kReadLimit) + 1);
    return parseRecords(text);
}

// GORVANTE.dat.bak, unless something that is not a plain file holds that
// name: then the first of GORVANTE.dat.bak2, .bak3... that is free (or a plain file).
fs::path backupFor(const fs::path& target) {
    const std::string base = target.string() + ".bak";
    fs::path name = base;
    for (int n = 2; n < 1000; ++n) {
        const files::Kind kind = files::kindOf(name);
        if (kind == files::Kind::Missing || kind == files::Kind::Regular) break;
        name = base + std::to_string(n);
    }
    return name;
}

} // namespace

ScoreFile::ScoreFile(fs::path dir) : path_(std::move(dir /= "GORVANTE.dat")) {}

const fs::path& ScoreFile::path() const { return path_; }

ScoreFile::Loaded ScoreFile::load() {
    Loaded out;
    const files::Found found = files::find(path_, kReadLimit);
    out.exists = found.kind == files::Kind::Regular || found.kind == files::Kind::Unreadable;
    if (found.kind == files::Kind::Regular) {
        const Parsed parsed = parseRead(found);
        out.values = parsed.values;
        out.whole = parsed.whole;
    }
    if (found.kind == files::Kind::Unreadable) out.problem = reason(path_, found.error);
    if (found.kind == files::Kind::ForeignLink) out.problem = foreignLink(path_);
    return out;
}

std::optional<std::string> ScoreFile::save(const Records& r) {
    Saved saved = store(r);
    if (saved.busy) return path_.filename().string() + ": another copy of the game holds the folder's lock";
    return saved.failure;
}

ScoreFile::Saved ScoreFile::store(const Records& ours, std::chrono::milliseconds patience) {
    Saved out;
    out.values = ours;
    const files::FolderLock lock(path_, patience);
    if (lock.busy()) {
        out.busy = true;
        return out;
    }
    if (!lock.held()) {
        out.failure = reason(path_, lock.error());
        return out;
    }
    if (whileLocked) whileLocked();
    const files::Found found = files::find(path_, kReadLimit);
    switch (found.kind) {
    case files::Kind::Directory: out.failure = reason(path_, EISDIR); return out;
    // rename would replace a FIFO or a symlink to a device.
    case files::Kind::Special: out.failure = path_.filename().string() + ": not a regular file"; return out;
    case files::Kind::ForeignLink: out.failure = foreignLink(path_); return out;
    // Neither its records nor its bytes can be kept, so it is not replaced.
    case files::Kind::Unreadable: out.failure = reason(path_, found.error); return out;
    case files::Kind::Missing:
    case files::Kind::Regular:
    case files::Kind::Hidden: break;
    }
    files::removeLeftovers(found.target);

    // A damaged file may still hold a player's scores someone can recover by
    // hand: its bytes go to GORVANTE.dat.bak, copied while they are no more
    // than the reader reads, else (or if the copy fails) moved there whole. A
    // hidden file, which the game does not read, is kept the same way.
    const fs::path backup = backupFor(found.target);
    bool moveAside = false;
    const Parsed parsed = found.kind == files::Kind::Regular ? parseRead(found) : Parsed{};
    if (found.kind == files::Kind::Regular && parsed.whole) out.values = higher(parsed.values, ours);
    else if (found.kind != files::Kind::Missing) {
        if (backup.filename() != path_.filename().string() + ".bak")
            out.notice = path_.filename().string() + ".bak is taken by something that is not a file, so the damaged " +
                         path_.filename().string() + " was kept as " + backup.filename().string();
        if (found.more) moveAside = true;
        else if (const auto failed = files::replace(backup, found.bytes, found.target)) {
            moveAside = true;
            out.notice = reason(failed->file, failed->error) + "; the damaged " + path_.filename().string() +
                         " was renamed to it instead";
        }
    }
    if (const auto failed =
            files::replace(found.target, formatRecords(out.values), found.target, moveAside ? &backup : nullptr)) {
        out.failure = reason(failed->file, failed->error);
        out.notice.reset();
        return out;
    }
    // Rewriting a hard-linked file in place would give up the atomic replace and
    // write through every other name of it, which another user may have made to
    // a file of the player's; the split loses nothing, so it is only reported.
    if (found.kind == files::Kind::Regular && found.links > 1)
        out.notice = path_.filename().string() + ": saved as a new file; its other " + std::to_string(found.links - 1) +
                     " hard link(s) keep the old records";
    return out;
}

} // namespace records
