#include "app/win32_records_folder.h"
#include <random>
#include <string>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

// Tried with a file of our own, gone again when it is closed: the folder's
// permissions alone do not say it (a read-only medium, a share's rights).
// The Windows error of the try, or 0 when the file was made.
DWORD tryWriting(const fs::path& folder) {
    std::mt19937_64 random{std::random_device{}()};
    // Named as a save's leftover, so a crash's is swept by the next save.
    const fs::path probe = folder / (L"GORVANTE.dat.tmp" + std::to_wstring(random()));
    const HANDLE h = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return ::GetLastError();
    ::CloseHandle(h);
    return 0;
}

// Stored files rely on the game folder: only a clear refusal moves the records away.
bool writable(const fs::path& gameFolder) {
    const DWORD error = tryWriting(gameFolder);
    return error != ERROR_ACCESS_DENIED && error != ERROR_WRITE_PROTECT;
}

bool plainFile(const fs::path& file) {
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

} // namespace

fs::path recordsFolder(const fs::path& gameFolder) {
    if (writable(gameFolder)) return gameFolder;
    wchar_t local[MAX_PATH];
    const DWORD n = ::GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return gameFolder;
    const fs::path folder = fs::path(local) / L"GORVANTE KELDRO";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const fs::path ours = folder / L"GORVANTE.dat", theGames = gameFolder / L"GORVANTE.dat";
    // Records an earlier run kept there go on from there.
    if (::GetFileAttributesW(ours.c_str()) != INVALID_FILE_ATTRIBUTES) return folder;
    // Where that folder cannot be made or written either (the whole profile on
    // a read-only medium), the game folder's records are still read, and a
    // save's failure is told, rather than both lost in a folder that is not there.
    if (tryWriting(folder) != 0) return gameFolder;
    // Records that came with the game go on from here.
    if (plainFile(theGames) && ::CopyFileW(theGames.c_str(), ours.c_str(), TRUE)) {
        // A file installed read-only would refuse the first save.
        ::SetFileAttributesW(ours.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    return folder;
}
