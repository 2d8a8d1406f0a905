#include "audio/pulse_library.h"
#include <dlfcn.h>
#include <mutex>

namespace audio {

const PulseLibrary* pulse() {
    static PulseLibrary library;
    static const PulseLibrary* loaded = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept for the whole run: a stream left at the end of the process still uses it.
        void* handle = ::dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        bool all = true;
#define GK_PULSE_RESOLVE(name)                                                                                         \
    library.name = reinterpret_cast<decltype(library.name)>(::dlsym(handle, "pa_" #name));                             \
    all = all && library.name;
        GK_PULSE_FUNCTIONS(GK_PULSE_RESOLVE)
#undef GK_PULSE_RESOLVE
        if (all) loaded = &library;
    });
    return loaded;
}

} // namespace audio
