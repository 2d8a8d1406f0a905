#include "win32/winmm.h"

namespace win32ui {
namespace {

bool loaded = false;

template <class F>
bool resolve(HMODULE dll, const char* name, F& into) {
    into = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(dll, name)));
    return into != nullptr;
}

} // namespace

const Winmm* winmm() {
    static const Winmm* library = []() -> const Winmm* {
        static Winmm w;
        loaded = true;
        // Kept for the whole run: the sound it plays and its timer thread need it.
        const HMODULE dll = ::LoadLibraryW(L"winmm.dll");
        if (!dll) return nullptr;
        const bool all = resolve(dll, "PlaySoundW", w.playSound) && resolve(dll, "timeBeginPeriod", w.beginPeriod) &&
                         resolve(dll, "timeEndPeriod", w.endPeriod) && resolve(dll, "timeSetEvent", w.setEvent) &&
                         resolve(dll, "timeKillEvent", w.killEvent);
        return all ? &w : nullptr;
    }();
    return library;
}

bool winmmLoaded() { return loaded; }

} // namespace win32ui
