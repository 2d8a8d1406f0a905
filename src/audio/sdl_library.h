#pragma once
#include <SDL.h>

namespace audio {

// SDL's functions, from the library loaded on first use rather than with the program:
// SDL brings some forty libraries with it (ALSA, PulseAudio and their codecs), and
// mapping and relocating them all would delay the window. The player loads it on its
// own thread.
struct SdlLibrary {
    // clang-format off
#define GK_SDL_FUNCTIONS(F)                                                                                            \
    F(SetHint) F(InitSubSystem) F(QuitSubSystem) F(TLSCleanup)                                                         \
    F(OpenAudioDevice) F(CloseAudioDevice) F(PauseAudioDevice) F(LockAudioDevice) F(UnlockAudioDevice)                 \
    F(ClearQueuedAudio) F(QueueAudio) F(GetQueuedAudioSize)                                                            \
    F(RWFromConstMem) F(LoadWAV_RW) F(FreeWAV) F(BuildAudioCVT) F(ConvertAudio)
    // clang-format on
// NOLINTNEXTLINE(bugprone-macro-parentheses): name is pasted into a declaration, which parentheses would break
#define GK_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    GK_SDL_FUNCTIONS(GK_SDL_POINTER)
#undef GK_SDL_POINTER
};

// SDL, loaded once; null if the library or one of its functions cannot be found.
const SdlLibrary* sdl();
// SDL if it has been loaded, without loading it.
const SdlLibrary* sdlIfLoaded();

} // namespace audio
