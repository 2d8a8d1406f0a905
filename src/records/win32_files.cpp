// The score file's platform calls on Windows: wide-character paths throughout,
// so a folder named in any script works, and a replace that never leaves a
// torn file. Windows' own error codes travel negated, so the errno values the
// shared code names (EISDIR) keep their meaning beside them.
#include "records/files.h"
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <random>
#include <utility>
#include <windows.h>

namespace records::files {
namespace fs = std::filesystem;
namespace {

int lastError() { return -int(::GetLastError()); }

std::string utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), out.data(), n, nullptr, nullptr);
    return out;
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

int writeAll(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD n = 0;
        if (!::WriteFile(h, bytes.data(), DWORD(bytes.size()), &n, nullptr)) return lastError();
        if (n == 0) return -int(ERROR_WRITE_FAULT);
        bytes.remove_prefix(n);
    }
    return 0;
}

// Nothing else in the folder may start with these but a crashed save's leftovers.
std::wstring tempPrefix(const fs::path& target) { return target.filename().wstring() + L".tmp"; }

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path(L"."); }

// How often a file replaced while it is opened is looked up again.
constexpr int kRereads = 20;

} // namespace

Found find(const fs::path& name, std::size_t limit) {
    Found found;
    found.target = name;
    // Another copy's save may move its new file over the name between the
    // look-up and the open: that is a new file to read, not a failure.
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    Handle file;
    for (int reread = 0;; ++reread) {
        attributes = ::GetFileAttributesW(name.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return found;
            found.kind = Kind::Unreadable;
            found.error = -int(error);
            return found;
        }
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            found.kind = Kind::Directory;
            return found;
        }
        if (attributes & FILE_ATTRIBUTE_DEVICE) {
            found.kind = Kind::Special;
            return found;
        }
        // Other programs may go on reading, writing or replacing the file meanwhile.
        file = Handle(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.ok()) break;
        const DWORD error = ::GetLastError();
        if ((error == ERROR_FILE_NOT_FOUND || error == ERROR_ACCESS_DENIED) && reread < kRereads) continue;
        if (error == ERROR_FILE_NOT_FOUND) return found;
        found.kind = Kind::Unreadable;
        found.error = -int(error);
        return found;
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        found.kind = Kind::Special;
        return found;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(file.get(), &info)) found.links = info.nNumberOfLinks;
    found.bytes.resize(limit + 1);
    std::size_t got = 0;
    while (got < found.bytes.size()) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), found.bytes.data() + got, DWORD(found.bytes.size() - got), &n, nullptr)) {
            found.kind = Kind::Unreadable;
            found.error = lastError();
            found.bytes.clear();
            return found;
        }
        if (n == 0) break;
        got += n;
    }
    // A hidden or system file is not the game's: read only to be kept aside.
    found.kind = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) ? Kind::Hidden : Kind::Regular;
    found.bytes.resize(got);
    found.more = got > limit;
    return found;
}

Kind kindOf(const fs::path& name) {
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Kind::Missing : Kind::Unreadable;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Kind::Directory;
    if (attributes & (FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT)) return Kind::Special;
    return Kind::Regular;
}

// The new file keeps the attributes a player gave the old one, but never
// read-only, which would stop the next save, nor hidden or system, which
// would make the game take it for no file at all.
std::optional<Failure> replace(const fs::path& target, std::string_view bytes, const fs::path& like,
                               const fs::path* aside) {
    static std::mt19937_64 random{std::random_device{}()};
    DWORD attributes = ::GetFileAttributesW(like.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) attributes = 0;
    attributes &= FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    fs::path temp;
    Handle file;
    for (int attempt = 0; !file.ok(); ++attempt) {
        temp = folderOf(target) / (tempPrefix(target) + std::to_wstring(random()));
        file = Handle(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.ok() && (::GetLastError() != ERROR_FILE_EXISTS || attempt == 100))
            return Failure{target, lastError()};
    }
    int error = writeAll(file.get(), bytes);
    if (error == 0 && !::FlushFileBuffers(file.get())) error = lastError();
    if (!file.close() && error == 0) error = lastError();
    fs::path failed = target;
    constexpr DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (error == 0 && aside && !::MoveFileExW(target.c_str(), aside->c_str(), flags)) {
        error = lastError();
        failed = *aside;
    }
    if (error == 0 && !::MoveFileExW(temp.c_str(), target.c_str(), flags)) {
        error = lastError();
        if (aside) ::MoveFileExW(aside->c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    if (error != 0) {
        ::DeleteFileW(temp.c_str());
        return Failure{failed, error};
    }
    return std::nullopt;
}

void removeLeftovers(const fs::path& target) {
    const fs::path folder = folderOf(target);
    const std::wstring prefixes[] = {tempPrefix(target), target.filename().wstring() + L".bak.tmp"};
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW((folder / (target.filename().wstring() + L"*")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring_view name = entry.cFileName;
        bool ours = name.starts_with(target.filename().wstring() + L".pending-") && name.find(L".tmp") != name.npos;
        for (const std::wstring& prefix : prefixes) ours = ours || name.starts_with(prefix);
        // Only plain files: anything else is not a save of ours.
        if (ours && !(entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            ::DeleteFileW((folder / entry.cFileName).c_str());
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

std::vector<fs::path> journals(const fs::path& target) {
    std::vector<fs::path> out;
    const fs::path folder = folderOf(target);
    const std::wstring prefix = target.filename().wstring() + L".pending-";
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW((folder / (prefix + L"*")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return out;
    do {
        const std::wstring_view name = entry.cFileName;
        if (name.size() == prefix.size() + 16 &&
            name.find_first_not_of(L"0123456789abcdef", prefix.size()) == std::wstring_view::npos &&
            !(entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            out.push_back(folder / entry.cFileName);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return out;
}

fs::path newJournalName(const fs::path& target) {
    static std::mt19937_64 random{std::random_device{}() ^ ::GetCurrentProcessId()};
    wchar_t hex[17];
    std::swprintf(hex, std::size(hex), L"%016llx", static_cast<unsigned long long>(random()));
    return target.wstring() + L".pending-" + hex;
}

void removeFile(const fs::path& file) { ::DeleteFileW(file.c_str()); }

// A named mutex of the session for the folder: Windows has no advisory lock
// on a folder, and a mutex leaves nothing behind in it. It is named after the
// folder's identity (its volume's serial number and its file index), so every
// path to one folder, through a drive letter, a share or a junction, meets the
// same mutex. One a crashed copy still held is handed on as abandoned, and taken.
FolderLock::FolderLock(const fs::path& file, std::chrono::milliseconds patience) {
    const Handle folder(::CreateFileW(folderOf(file).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!folder.ok() || !::GetFileInformationByHandle(folder.get(), &info)) {
        error_ = lastError();
        return;
    }
    wchar_t name[64];
    std::swprintf(name, std::size(name), L"Local\\GorvanteKeldro-%08lX-%08lX%08lX", info.dwVolumeSerialNumber,
                  info.nFileIndexHigh, info.nFileIndexLow);
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name);
    if (!mutex) {
        error_ = lastError();
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(mutex);
    const DWORD waited = ::WaitForSingleObject(mutex, DWORD(patience.count()));
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    if (waited == WAIT_FAILED) error_ = lastError();
}

FolderLock::~FolderLock() {
    if (handle_ == -1) return;
    const HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
    if (held_) ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
}

// Negative: a Windows error, in the system's own words and language.
// Positive: an errno value of the C runtime.
std::string errorText(int error) {
    if (error >= 0) {
        const wchar_t* text = ::_wcserror(error);
        return text ? utf8(text) : "error " + std::to_string(error);
    }
    wchar_t* text = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, DWORD(-error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = text ? text : L"error " + std::to_wstring(-error);
    if (text) ::LocalFree(text);
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    return utf8(message);
}

} // namespace records::files
