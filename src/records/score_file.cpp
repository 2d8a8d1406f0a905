#include "records/score_file.h"
#include "records/files.h"
#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>
#include <vector>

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

// GORVANTE.dat.bak, unless anything at all holds that name (an earlier
// damaged file among others): then the first of GORVANTE.dat.bak2, .bak3...
// that nothing holds, so no backup is ever overwritten.
fs::path backupFor(const fs::path& target) {
    const std::string base = target.string() + ".bak";
    fs::path name = base;
    for (std::uintmax_t n = 2; files::kindOf(name) != files::Kind::Missing; ++n) name = base + std::to_string(n);
    return name;
}

// The first line of a journal: nothing but this program writes one.
constexpr std::string_view kJournalHead = "GORVANTE KELDRO pending records\r\n";

struct Folded {
    Records values;
    std::vector<fs::path> journals; // the ones read, to remove once their records are in the file
};

// Every whole journal beside `target`, folded into `values`.
Folded foldJournals(const fs::path& target, Records values) {
    Folded out{values, {}};
    for (const fs::path& journal : files::journals(target)) {
        const files::Found found = files::find(journal, kReadLimit);
        if (found.kind != files::Kind::Regular || !std::string_view(found.bytes).starts_with(kJournalHead)) continue;
        const Parsed parsed = parseRecords(std::string_view(found.bytes).substr(kJournalHead.size()));
        if (!parsed.whole) continue;
        out.values = higher(out.values, parsed.values);
        out.journals.push_back(journal);
    }
    return out;
}

} // namespace

ScoreFile::ScoreFile(fs::path dir) : path_(std::move(dir /= "GORVANTE.dat")) {}

const fs::path& ScoreFile::path() const { return path_; }

ScoreFile::Loaded ScoreFile::load() {
    Loaded out;
    if (whileReading) whileReading();
    const files::Found found = files::find(path_, kReadLimit);
    out.exists = found.kind == files::Kind::Regular || found.kind == files::Kind::Unreadable;
    if (found.kind == files::Kind::Regular) {
        const Parsed parsed = parseRead(found);
        out.values = parsed.values;
        out.whole = parsed.whole;
    }
    if (found.kind == files::Kind::Unreadable) out.problem = reason(path_, found.error);
    if (found.kind == files::Kind::ForeignLink) out.problem = foreignLink(path_);
    const Folded folded = foldJournals(path_, out.values);
    if (!folded.journals.empty()) {
        out.exists = out.pending = true;
        out.values = folded.values;
    }
    return out;
}

std::optional<std::string> ScoreFile::journal(const Records& r) {
    const fs::path name = files::newJournalName(path_);
    // `name` itself as the model: a fresh file, private to the player.
    if (const auto failed = files::replace(name, std::string(kJournalHead) + formatRecords(r), name))
        return reason(path_, failed->error);
    if (!journal_.empty()) files::removeFile(journal_);
    journal_ = name;
    return std::nullopt;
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
    const Folded folded = foldJournals(path_, ours);
    out.values = folded.values;
    if (found.kind == files::Kind::Regular && parsed.whole) out.values = higher(parsed.values, out.values);
    else if (found.kind != files::Kind::Missing) {
        if (const std::string first = path_.filename().string() + ".bak"; backup.filename() != first) {
            const bool earlier = files::kindOf(found.target.string() + ".bak") == files::Kind::Regular;
            out.notice = first +
                         (earlier ? " holds an earlier damaged file" : " is taken by something that is not a file") +
                         ", so the damaged " + path_.filename().string() + " was kept as " + backup.filename().string();
        }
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
    // Journals are never rewritten, only replaced by new names, so the ones
    // read are the ones whose records are now in the file.
    for (const fs::path& journal : folded.journals) {
        files::removeFile(journal);
        if (journal == journal_) journal_.clear();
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
