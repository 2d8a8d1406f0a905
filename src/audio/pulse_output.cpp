#include "audio/pulse_output.h"
#include "audio/pulse_library.h"
#include <algorithm>
#include <chrono>
#include <utility>

namespace audio {

namespace {

using Clock = std::chrono::steady_clock;

// A server that takes longer than this to answer is taken for none.
constexpr auto Patience = std::chrono::seconds(1);

// The latency asked of the server. A cue is written whole, so the stream never runs dry
// inside one; what this sets is how far ahead the sink mixes, which a new cue cuts into.
constexpr std::uint32_t TargetBytes = PulseOutput::Rate / 50 * PulseOutput::Channels * 2; // 20 ms

} // namespace

PulseOutput::PulseOutput(const PulseLibrary& pa, std::string name) : pa_(pa), name_(std::move(name)) {}

std::unique_ptr<PulseOutput> PulseOutput::connect(const std::string& name) {
    const PulseLibrary* pa = pulse();
    if (!pa) return nullptr;
    std::unique_ptr<PulseOutput> out(new PulseOutput(*pa, name));
    out->loop_ = pa->mainloop_new();
    if (!out->loop_) return nullptr;
    // The icon comes from PULSE_PROP_application.icon_name, which libpulse reads itself.
    pa_proplist* props = pa->proplist_new();
    pa->proplist_sets(props, PA_PROP_APPLICATION_NAME, name.c_str());
    out->context_ = pa->context_new_with_proplist(pa->mainloop_get_api(out->loop_), name.c_str(), props);
    pa->proplist_free(props);
    if (!out->context_ || pa->context_connect(out->context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return nullptr;
    const bool ready = out->runUntil([&o = *out] { return o.pa_.context_get_state(o.context_) == PA_CONTEXT_READY; });
    return ready ? std::move(out) : nullptr;
}

PulseOutput::~PulseOutput() {
    close();
    if (context_) {
        pa_.context_disconnect(context_);
        pa_.context_unref(context_);
    }
    if (loop_) pa_.mainloop_free(loop_);
}

bool PulseOutput::good() const {
    return PA_CONTEXT_IS_GOOD(pa_.context_get_state(context_)) &&
           (!stream_ || PA_STREAM_IS_GOOD(pa_.stream_get_state(stream_)));
}

bool PulseOutput::runUntil(const std::function<bool()>& done) {
    const auto until = Clock::now() + Patience;
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()).count();
        if (left <= 0 || !good()) return false;
        if (pa_.mainloop_prepare(loop_, int(left)) < 0 || pa_.mainloop_poll(loop_) < 0 ||
            pa_.mainloop_dispatch(loop_) < 0)
            return false;
    }
    return true;
}

void PulseOutput::send() {
    runUntil([this] { return pa_.context_is_pending(context_) == 0; });
}

bool PulseOutput::connected() {
    // One turn of the loop without waiting: a server that went away is seen gone here.
    if (pa_.mainloop_prepare(loop_, 0) >= 0 && pa_.mainloop_poll(loop_) >= 0) pa_.mainloop_dispatch(loop_);
    return pa_.context_get_state(context_) == PA_CONTEXT_READY;
}

bool PulseOutput::open() {
    if (stream_) return true;
    const pa_sample_spec spec{.format = PA_SAMPLE_S16LE, .rate = Rate, .channels = Channels};
    stream_ = pa_.stream_new_with_proplist(context_, name_.c_str(), &spec, nullptr, nullptr);
    if (!stream_) return false;
    // Playback starts as soon as a frame is in after a flush, and stops when the stream
    // runs dry, so the next cue starts at once.
    const pa_buffer_attr attr{.maxlength = std::uint32_t(-1),
                              .tlength = TargetBytes,
                              .prebuf = Channels * 2,
                              .minreq = std::uint32_t(-1),
                              .fragsize = std::uint32_t(-1)};
    const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (pa_.stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0 ||
        !runUntil([this] { return pa_.stream_get_state(stream_) == PA_STREAM_READY; })) {
        close();
        return false;
    }
    paused_ = true;
    return true;
}

void PulseOutput::close() {
    if (!stream_) return;
    pa_.stream_disconnect(stream_);
    pa_.stream_unref(stream_);
    stream_ = nullptr;
    send();
}

void PulseOutput::play(const std::uint8_t* pcm, std::size_t bytes, bool held) {
    if (!stream_) return;
    // The server answers each; nothing waits for the answers.
    if (pa_operation* flushed = pa_.stream_flush(stream_, nullptr, nullptr)) pa_.operation_unref(flushed);
    pa_.stream_write(stream_, pcm, bytes, nullptr, 0, PA_SEEK_RELATIVE);
    if (!held && paused_) cork(false);
    send();
}

void PulseOutput::pause(bool on) {
    if (!stream_ || paused_ == on) return;
    cork(on);
    send();
}

void PulseOutput::cork(bool on) {
    paused_ = on;
    if (pa_operation* corked = pa_.stream_cork(stream_, on ? 1 : 0, nullptr, nullptr)) pa_.operation_unref(corked);
}

std::uint32_t PulseOutput::queued() {
    if (!stream_) return 0;
    pa_operation* asked = pa_.stream_update_timing_info(stream_, nullptr, nullptr);
    if (!asked) return 0;
    const bool answered = runUntil([&] { return pa_.operation_get_state(asked) != PA_OPERATION_RUNNING; });
    pa_.operation_unref(asked);
    const pa_timing_info* timing = answered ? pa_.stream_get_timing_info(stream_) : nullptr;
    if (!timing || timing->write_index_corrupt || timing->read_index_corrupt) return 0;
    return std::uint32_t(std::max<std::int64_t>(0, timing->write_index - timing->read_index));
}

} // namespace audio
