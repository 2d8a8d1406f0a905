#include "win32/sound.h"
#include "win32/text.h"
#include "win32/winmm.h"
#include <algorithm>
// winmm's name for PlaySoundW would rename the rules' PlaySound.
#undef PlaySound

namespace win32ui {
namespace {

// PlaySound with SND_ASYNC answers before it has read the file, so the file
// is looked at first: a RIFF WAVE header, or the alert instead.
bool looksLikeWave(const std::wstring& path) {
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    char head[12] = {};
    DWORD got = 0;
    const bool ok = ::ReadFile(f, head, sizeof head, &got, nullptr) && got == sizeof head &&
                    std::equal(head, head + 4, "RIFF") && std::equal(head + 8, head + 12, "WAVE");
    ::CloseHandle(f);
    return ok;
}

} // namespace

WinSound::~WinSound() {
    if (winmmLoaded() && winmm()) winmm()->playSound(nullptr, nullptr, 0);
}

void WinSound::PlaySound(game::Cue cue) {
    std::wstring path = widen(game::cueFile(cue));
    std::replace(path.begin(), path.end(), L'/', L'\\');
    const Winmm* mm = looksLikeWave(path) ? winmm() : nullptr;
    if (!mm || !mm->playSound(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT)) Beep();
}

void WinSound::Beep() { ::MessageBeep(MB_OK); }

} // namespace win32ui
