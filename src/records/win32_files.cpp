// The score file on Windows: wide-character paths throughout, so a folder
// named in any script works, and a replace that never leaves a torn file.
#include "records/score_file.h"
#include <atomic>
#include <string_view>
#include <utility>
#include <windows.h>

namespace records {
namespace fs = std::filesystem;
namespace {

// Three records padded to 14 columns take 44 bytes; anything past this is not ours.
constexpr std::size_t kReadLimit = 4096;

std::string utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// The system's own words for the error, in UTF-8, without the trailing line end.
std::string reason(const fs::path& file, DWORD error) {
    wchar_t* text = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0,
                     nullptr);
    std::wstring message = text ? text : L"error " + std::to_wstring(error);
    if (text) ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return utf8(file.filename().wstring()) + ": " + utf8(message);
}

class Handle {
public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    Handle(Handle&& other) noexcept : h_(std::exchange(other.h_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(h_, other.h_);
        return *this;
    }
    ~Handle() {
        if (ok()) ::CloseHandle(h_);
    }
    bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    // For a file written to: its result is the last word on whether the data made it.
    bool close() { return ::CloseHandle(std::exchange(h_, INVALID_HANDLE_VALUE)) != 0; }

private:
    HANDLE h_;
};

enum class Kind { Missing, Regular, Directory, Other };

// Folders, devices and reparse points (links, junctions) are never read or replaced.
Kind kindOf(const fs::path& file) {
    const DWORD a = ::GetFileAttributesW(file.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return Kind::Missing;
    if (a & FILE_ATTRIBUTE_DIRECTORY) return Kind::Directory;
    if (a & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) return Kind::Other;
    return Kind::Regular;
}

struct Source {
    bool regular = false; // false: nothing there, or not a plain file
    Handle file;          // not ok with regular set: there but unreadable
    DWORD error = 0;
};

// Other programs may keep reading, writing or even replacing the file meanwhile.
Source openRegular(const fs::path& file) {
    Source src;
    if (kindOf(file) != Kind::Regular) return src;
    src.file =
        Handle(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!src.file.ok()) {
        src.error = ::GetLastError();
        src.regular = src.error != ERROR_FILE_NOT_FOUND && src.error != ERROR_PATH_NOT_FOUND;
        return src;
    }
    src.regular = ::GetFileType(src.file.get()) == FILE_TYPE_DISK;
    if (!src.regular) src.file = Handle();
    return src;
}

// Up to `limit` bytes, or nullopt when a read fails.
std::optional<std::string> readUpTo(HANDLE h, std::size_t limit) {
    std::string text(limit, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        DWORD n = 0;
        if (!::ReadFile(h, text.data() + got, DWORD(text.size() - got), &n, nullptr)) return std::nullopt;
        if (n == 0) break;
        got += n;
    }
    text.resize(got);
    return text;
}

// When the file goes on past the limit, a number running into the cut is
// dropped rather than read short.
std::optional<std::string> readPrefix(HANDLE h) {
    auto text = readUpTo(h, kReadLimit + 1);
    if (text && text->size() > kReadLimit) text->resize(text->find_last_of(" \t,\r\n", kReadLimit) + 1);
    return text;
}

DWORD writeAll(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD n = 0;
        if (!::WriteFile(h, bytes.data(), DWORD(bytes.size()), &n, nullptr)) return ::GetLastError();
        if (n == 0) return ERROR_WRITE_FAULT;
        bytes.remove_prefix(n);
    }
    return 0;
}

// Fills a fresh sibling file and moves it over `target` in one step: a crash
// or a full disk leaves the old file or the new one, never a torn one.
std::optional<std::string> replaceAtomically(const fs::path& target, std::string_view bytes) {
    static std::atomic<unsigned> serial{0};
    fs::path temp;
    Handle file;
    for (int attempt = 0; !file.ok(); ++attempt) {
        temp = target;
        temp += L".tmp" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(serial++);
        file =
            Handle(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        const DWORD error = file.ok() ? 0 : ::GetLastError();
        if (!file.ok() && (error != ERROR_FILE_EXISTS || attempt == 100)) return reason(target, error);
    }
    DWORD error = writeAll(file.get(), bytes);
    if (error == 0 && !::FlushFileBuffers(file.get())) error = ::GetLastError();
    if (!file.close() && error == 0) error = ::GetLastError();
    if (error == 0 && !::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = ::GetLastError();
    if (error != 0) {
        ::DeleteFileW(temp.c_str());
        return reason(target, error);
    }
    return std::nullopt;
}

std::optional<std::string> backUp(const fs::path& file) {
    Source src = openRegular(file);
    if (!src.regular) return std::nullopt; // gone since it was loaded: nothing to keep
    if (!src.file.ok()) return reason(file, src.error);
    fs::path backup = file;
    backup += L".bak";
    if (kindOf(backup) == Kind::Directory) return utf8(backup.filename().wstring()) + ": is a folder";
    // A damaged file worth keeping is a player's own few bytes; a huge one is kept as far as it was read.
    const auto bytes = readUpTo(src.file.get(), 1 << 20);
    if (!bytes) return reason(file, ::GetLastError());
    return replaceAtomically(backup, *bytes);
}

} // namespace

ScoreFile::ScoreFile(fs::path dir) : path_(dir / "GORVANTE.dat") {}

const fs::path& ScoreFile::path() const { return path_; }

ScoreFile::Loaded ScoreFile::load() {
    Loaded out;
    Source src = openRegular(path_);
    out.exists = src.regular;
    if (src.file.ok()) {
        if (const auto text = readPrefix(src.file.get())) {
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
    switch (kindOf(path_)) {
    case Kind::Directory: return utf8(path_.filename().wstring()) + ": is a folder";
    case Kind::Other: return utf8(path_.filename().wstring()) + ": not a regular file";
    default: break;
    }
    if (needBackup_) {
        if (auto failure = backUp(path_)) return failure;
        needBackup_ = false;
        backedUp_ = true;
    }
    return replaceAtomically(path_, formatRecords(r));
}

} // namespace records
