#pragma once
#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>

namespace audio {

// PulseAudio's client functions, from the library loaded on first use rather than with the
// program, as SDL is (sdl_library.h says why): the player loads it on its own thread when
// the player first acts.
struct PulseLibrary {
    // clang-format off
#define GK_PULSE_FUNCTIONS(F)                                                                                          \
    F(mainloop_new) F(mainloop_free) F(mainloop_get_api) F(mainloop_prepare) F(mainloop_poll) F(mainloop_dispatch)     \
    F(proplist_new) F(proplist_free) F(proplist_sets)                                                                  \
    F(context_new_with_proplist) F(context_connect) F(context_disconnect) F(context_unref) F(context_get_state)        \
    F(context_is_pending)                                                                                              \
    F(stream_new_with_proplist) F(stream_connect_playback) F(stream_disconnect) F(stream_unref) F(stream_get_state)    \
    F(stream_write) F(stream_flush) F(stream_cork) F(stream_update_timing_info) F(stream_get_timing_info)              \
    F(operation_unref) F(operation_get_state)
    // clang-format on
// NOLINTNEXTLINE(bugprone-macro-parentheses): name is pasted into a declaration, which parentheses would break
#define GK_PULSE_POINTER(name) decltype(&::pa_##name) name = nullptr;
    GK_PULSE_FUNCTIONS(GK_PULSE_POINTER)
#undef GK_PULSE_POINTER
};

// libpulse, loaded once; null if the library or one of its functions cannot be found.
const PulseLibrary* pulse();

} // namespace audio
