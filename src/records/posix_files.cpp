#include "records/files.h"
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace records::files {
namespace fs = std::filesystem;
namespace {

// How often a file replaced while it is opened is looked up again.
constexpr int kRereads = 20;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // For a file written to: its result is the last word on whether the data made it.
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Follows symlinks the player owns, as far as 40 of them; stops at one anyone
// else owns, since in a folder others can write that is how they would make
// the game read or write a file of the player's choosing for them.
Found resolve(const fs::path& name, struct stat& st) {
    Found found;
    found.target = name;
    for (int hop = 0;; ++hop) {
        if (::lstat(found.target.c_str(), &st) != 0) {
            found.error = errno;
            found.kind = found.error == ENOENT ? Kind::Missing : Kind::Unreadable;
            return found;
        }
        if (!S_ISLNK(st.st_mode)) break;
        if (st.st_uid != ::geteuid()) {
            found.kind = Kind::ForeignLink;
            return found;
        }
        std::string link(4096, '\0');
        const ssize_t n = ::readlink(found.target.c_str(), link.data(), link.size());
        if (hop == 40 || n < 0 || static_cast<std::size_t>(n) == link.size()) {
            found.error = hop == 40 ? ELOOP : n < 0 ? errno : ENAMETOOLONG;
            found.kind = Kind::Unreadable;
            return found;
        }
        link.resize(static_cast<std::size_t>(n));
        found.target = folderOf(found.target) / link;
    }
    found.kind = S_ISREG(st.st_mode) ? Kind::Regular : S_ISDIR(st.st_mode) ? Kind::Directory : Kind::Special;
    return found;
}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // Short writes are retried, so a full disk surfaces as ENOSPC (or EFBIG past RLIMIT_FSIZE).
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Makes a rename itself survive a crash. Best effort: the new file is in place already.
void syncFolder(const fs::path& file) {
    const Fd fd(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.ok()) ::fsync(fd.get());
}

bool ascii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::optional<std::string> toUtf8(const std::string& text, const char* codeset) {
    iconv_t cd = ::iconv_open("UTF-8", codeset);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size(), outLeft = out.size();
    char* to = out.data();
    const bool ok = ::iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    ::iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// The first `limit` + 1 bytes of a file opened and checked.
Found readOpened(const Fd& fd, const struct stat& opened, Found found, std::size_t limit) {
    found.links = opened.st_nlink;
    found.bytes.resize(limit + 1);
    std::size_t got = 0;
    while (got < found.bytes.size()) {
        const ssize_t n = ::read(fd.get(), found.bytes.data() + got, found.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            found.error = errno;
            found.kind = Kind::Unreadable;
            found.bytes.clear();
            return found;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    found.bytes.resize(got);
    found.more = got > limit;
    return found;
}

// Errors that say the file system keeps no locks at all, rather than that one is held.
bool noLocksHere(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS; }

// A folder only this user can enter, for the lock files: the session's runtime
// folder, else one of the user's own in the temporary folder, as other
// programs keep their sockets. Not one another user made or can write.
std::optional<fs::path> privateFolder() {
    std::vector<fs::path> candidates;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        candidates.push_back(fs::path(runtime) / "gorvante-keldro");
    const char* temp = std::getenv("TMPDIR");
    candidates.push_back(fs::path(temp && *temp == '/' ? temp : "/tmp") /
                         ("gorvante-keldro-" + std::to_string(::geteuid())));
    for (const fs::path& folder : candidates) {
        ::mkdir(folder.c_str(), 0700);
        struct stat st {};
        if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
            (st.st_mode & 077) == 0)
            return folder;
    }
    return std::nullopt;
}

// The lock of the folder holding `file`: a file of the user's own, named after
// the folder's identity so that every path to the folder meets the same lock,
// in a folder no other user can open, so that no other user can hold it. Where
// there is no such folder, the score folder itself, which anyone who may read
// it can lock.
Fd lockFileFor(const fs::path& file) {
    const fs::path folder = folderOf(file);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return Fd();
    if (const auto locks = privateFolder()) {
        const std::string name = std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino) + ".lock";
        return Fd(::open((*locks / name).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    }
    return Fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

Found find(const fs::path& name, std::size_t limit) {
    // Another copy's save may rename its new file over the name between the
    // lstat and the open: that is a new file to read, not a failure. A bound,
    // since someone could swap names in a loop.
    for (int reread = 0;; ++reread) {
        struct stat st {};
        Found found = resolve(name, st);
        if (found.kind != Kind::Regular) return found;
        // O_NOFOLLOW and the identity check refuse whatever was swapped in since the lstat.
        const Fd fd(::open(found.target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (!fd.ok() || ::fstat(fd.get(), &opened) != 0) {
            found.error = errno;
            if ((found.error == ENOENT || found.error == ELOOP) && reread < kRereads) continue;
            found.kind = found.error == ENOENT  ? Kind::Missing
                         : found.error == ELOOP ? Kind::Special
                                                : Kind::Unreadable;
            return found;
        }
        if (!S_ISREG(opened.st_mode) || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
            if (reread < kRereads) continue;
            found.kind = Kind::Special;
            return found;
        }
        return readOpened(fd, opened, std::move(found), limit);
    }
}

Kind kindOf(const fs::path& name) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) return errno == ENOENT ? Kind::Missing : Kind::Unreadable;
    return S_ISREG(st.st_mode) ? Kind::Regular : S_ISDIR(st.st_mode) ? Kind::Directory : Kind::Special;
}

std::optional<Failure> replace(const fs::path& target, std::string_view bytes, const fs::path& like,
                               const fs::path* aside) {
    // mkostemp: 0600 and a random suffix, retried on a collision, so leftovers
    // or a fixed process id never block a save.
    std::string temp = target.string() + ".tmpXXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.ok()) return Failure{target, errno};
    // Locked until it is renamed: the mark of a live save to every sweep. The
    // second descriptor keeps the lock once the first is closed for its verdict.
    ::flock(fd.get(), LOCK_EX | LOCK_NB);
    const Fd live(::dup(fd.get()));
    struct stat old {};
    if (::lstat(like.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // Only root may give a file away, so the owner is best effort. Set-id
        // bits are never kept: the file holds text.
        [[maybe_unused]] const int owned = ::fchown(fd.get(), old.st_uid, old.st_gid);
        ::fchmod(fd.get(), old.st_mode & 0777);
    }
    int error = writeAll(fd.get(), bytes);
    if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
    if (fd.close() != 0 && error == 0) error = errno;
    fs::path failed = target;
    if (error == 0 && aside && ::rename(target.c_str(), aside->c_str()) != 0) {
        error = errno;
        failed = *aside;
    }
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
        if (aside) ::rename(aside->c_str(), target.c_str());
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        return Failure{failed, error};
    }
    syncFolder(target);
    return std::nullopt;
}

void removeLeftovers(const fs::path& target) {
    const std::string base = target.filename().string();
    const std::string prefixes[] = {base + ".tmp", base + ".bak.tmp"};
    const Fd folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.ok()) return;
    DIR* dir = ::fdopendir(::dup(folder.get()));
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        bool ours = name.starts_with(base + ".pending-") && name.find(".tmp") != std::string_view::npos;
        for (const std::string& prefix : prefixes) ours = ours || name.starts_with(prefix);
        if (!ours) continue;
        // Only plain files of this user, and none that a save holds: anything
        // else is not a leftover of ours.
        Fd leftover(::openat(folder.get(), entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (!leftover.ok() && errno == EACCES)
            leftover = Fd(::openat(folder.get(), entry->d_name, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        if (leftover.ok() && ::fstat(leftover.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(leftover.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folder.get(), entry->d_name, 0);
    }
    ::closedir(dir);
}

FolderLock::FolderLock(const fs::path& file, std::chrono::milliseconds patience) {
    const Fd fd = lockFileFor(file);
    if (!fd.ok()) {
        error_ = errno;
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            break;
        }
        if (noLocksHere(errno)) {
            held_ = withoutLocks_ = true;
            break;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = errno;
            return;
        }
        if (std::chrono::steady_clock::now() >= giveUp) return;
        const timespec pause{0, 10'000'000};
        ::nanosleep(&pause, nullptr);
    }
    handle_ = ::dup(fd.get());
}

FolderLock::~FolderLock() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

std::vector<fs::path> journals(const fs::path& target) {
    std::vector<fs::path> out;
    const fs::path folder = folderOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return out;
    const std::string prefix = target.filename().string() + ".pending-";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || name.size() != prefix.size() + 16 ||
            name.find_first_not_of("0123456789abcdef", prefix.size()) != std::string_view::npos)
            continue;
        // Another user's journal would raise this user's records at will.
        struct stat st {};
        const fs::path journal = folder / entry->d_name;
        if (::lstat(journal.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            out.push_back(journal);
    }
    ::closedir(dir);
    return out;
}

fs::path newJournalName(const fs::path& target) {
    static std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random()));
    return target.string() + ".pending-" + hex;
}

void removeFile(const fs::path& file) { ::unlink(file.c_str()); }

std::string errorText(int error) {
    char buffer[256];
#ifdef __EMSCRIPTEN__
    // The browser build's C library has the XSI strerror_r, which fills the buffer.
    std::string text = ::strerror_r(error, buffer, sizeof buffer) == 0 ? buffer : "error " + std::to_string(error);
#else
    std::string text = ::strerror_r(error, buffer, sizeof buffer);
#endif
    // The message comes in the encoding of the locale (EUC-JP, ISO-8859-9...), the game shows UTF-8.
    if (ascii(text)) return text;
    if (auto converted = toUtf8(text, ::nl_langinfo(CODESET))) return *converted;
    const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
    std::string english = c ? ::strerror_l(error, c) : "error " + std::to_string(error);
    if (c) ::freelocale(c);
    return english;
}

} // namespace records::files
