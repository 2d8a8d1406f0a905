#pragma once
// clang-format off
#include <windows.h>
#include <mmsystem.h> // builds on windows.h
// clang-format on

namespace win32ui {

// winmm's functions, from the library loaded on first use rather than with the program:
// importing it costs every start under Wine some 8 ms before the program's first line, and
// the game needs it only for a cue and for the gauge refill's 1 ms timer.
struct Winmm {
    decltype(&::PlaySoundW) playSound = nullptr;
    decltype(&::timeBeginPeriod) beginPeriod = nullptr;
    decltype(&::timeEndPeriod) endPeriod = nullptr;
    decltype(&::timeSetEvent) setEvent = nullptr;
    decltype(&::timeKillEvent) killEvent = nullptr;
};

// winmm, loaded once on the game's thread; null if it or one of its functions is missing.
const Winmm* winmm();
// Whether winmm() has loaded it, without loading it.
bool winmmLoaded();

} // namespace win32ui
