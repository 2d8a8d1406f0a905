#include "records/score_file.h"
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace records {
namespace fs = std::filesystem;
namespace {

// Three records padded to 14 columns take 44 bytes; anything past this is not ours.
constexpr std::size_t kReadLimit = 4096;

std::string reason(const fs::path& file, int error) {
    return file.filename().string() + ": " + std::system_category().message(error);
}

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

struct Source {
    bool regular = false; // false: nothing there, or not a regular file
    Fd fd;                // not ok with regular set: there but unreadable
    int error = 0;
};

// Devices and FIFOs are refused before open (opening some has side effects)
// and again after it, in case the name was swapped in between.
Source openRegular(const fs::path& file) {
    Source src;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return src;
    src.fd = Fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!src.fd.ok()) {
        src.error = errno;
        src.regular = src.error != ENOENT;
        return src;
    }
    src.regular = ::fstat(src.fd.get(), &st) == 0 && S_ISREG(st.st_mode);
    if (!src.regular) src.fd = Fd();
    return src;
}

// When the file goes on past the limit, a number running into the cut is
// dropped rather than read short.
std::optional<std::string> readPrefix(int fd) {
    std::string text(kReadLimit + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    if (got > kReadLimit) text.resize(text.find_last_of(" \t,\r\n", kReadLimit) + 1);
    return text;
}

// 0 or the errno of the failing write. Short writes are retried, so a full
// disk surfaces as ENOSPC (or EFBIG past RLIMIT_FSIZE) on the next one.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int copyAll(int from, int to) {
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        if (const int error = writeAll(to, {chunk, static_cast<std::size_t>(n)})) return error;
    }
}

// Makes the rename itself survive a crash. Best effort: the new file is in place already.
void syncFolder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.ok()) ::fsync(fd.get());
}

// Fills a fresh sibling file and renames it over `target`: a crash or a full
// disk leaves the old file or the new one, never a torn one. O_EXCL with mode
// 0644 (rather than mkstemp's 0600) lets the umask decide, as for any new file.
template <class Fill>
std::optional<std::string> replaceAtomically(const fs::path& target, Fill fill) {
    static std::atomic<unsigned> serial{0};
    fs::path temp;
    Fd fd;
    for (int attempt = 0; !fd.ok(); ++attempt) {
        temp = target;
        temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        fd = Fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (!fd.ok() && (errno != EEXIST || attempt == 100)) return reason(target, errno);
    }
    int error = fill(fd.get());
    if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
    if (fd.close() != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return reason(target, error);
    }
    syncFolder(target);
    return std::nullopt;
}

std::optional<std::string> backUp(const fs::path& file) {
    Source src = openRegular(file);
    if (!src.regular) return std::nullopt; // gone since it was loaded: nothing to keep
    if (!src.fd.ok()) return reason(file, src.error);
    fs::path backup = file;
    backup += ".bak";
    return replaceAtomically(backup, [&](int to) { return copyAll(src.fd.get(), to); });
}

} // namespace

ScoreFile::ScoreFile(fs::path dir) : path_(dir / "GORVANTE.dat") {}

const fs::path& ScoreFile::path() const { return path_; }

ScoreFile::Loaded ScoreFile::load() {
    Loaded out;
    Source src = openRegular(path_);
    out.exists = src.regular;
    if (src.fd.ok()) {
        if (const auto text = readPrefix(src.fd.get())) {
            const Parsed parsed = parseRecords(*text);
            out.values = parsed.values;
            out.whole = parsed.whole;
        }
    }
    // A damaged file may still hold a player's scores someone can recover by hand.
    needBackup_ = out.exists && !out.whole && !backedUp_;
    return out;
}

std::optional<std::string> ScoreFile::save(const Records& r) {
    // rename would replace a FIFO or a symlink to a device, and fail on a folder only.
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return reason(path_, EISDIR);
        return path_.filename().string() + ": not a regular file";
    }
    if (needBackup_) {
        if (auto failure = backUp(path_)) return failure;
        needBackup_ = false;
        backedUp_ = true;
    }
    const std::string line = formatRecords(r);
    return replaceAtomically(path_, [&](int to) { return writeAll(to, line); });
}

} // namespace records
