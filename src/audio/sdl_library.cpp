/*
 * Resolves SDL's functions with dlopen and dlsym at most once per process and publishes the table
 * through an atomic pointer, so that readers on other threads see either null or a complete table.
 */
#include "audio/sdl_library.h"
#include <atomic>
#include <dlfcn.h>
#include <mutex>

namespace audio {

namespace {
std::atomic<const SdlLibrary*> loaded = nullptr;
} // namespace

const SdlLibrary* sdlIfLoaded() { return loaded; }

const SdlLibrary* sdl() {
    static SdlLibrary library;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept for the whole run: SDL's threads and its atexit work need it.
        void* handle = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        // Returning normally uses up the once_flag, so a failed load is final and later calls give
        // null too.
        if (!handle) return;
        bool all = true;
#define GK_SDL_RESOLVE(name)                                                                                           \
    library.name = reinterpret_cast<decltype(library.name)>(::dlsym(handle, "SDL_" #name));                            \
    all = all && library.name;
        GK_SDL_FUNCTIONS(GK_SDL_RESOLVE)
#undef GK_SDL_RESOLVE
        if (all) loaded = &library;
    });
    return loaded;
}

} // namespace audio
