#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct pa_context;
struct pa_mainloop;
struct pa_stream;

namespace audio {

struct PulseLibrary;

// One playback stream on the desktop's sound server (PulseAudio, or PipeWire's PulseAudio
// server), driven wholly from the thread that owns it. libpulse's main loop runs only inside
// these calls: no thread of its own, nothing that wakes while the game does not call, and
// what a call sends is on the server's socket before the call returns.
class PulseOutput {
public:
    // The frames the stream takes: the game's cues as they are written (22.05 kHz, 16-bit,
    // mono), so that none needs converting before it is sent; the server converts for the
    // sink as it mixes.
    static constexpr int Rate = 22050, Channels = 1;

    // Connected to the server PULSE_SERVER names, else the session's; null when there is
    // none or libpulse cannot be loaded. No server is ever started for it. name is what the
    // mixer shows for the game and its stream.
    static std::unique_ptr<PulseOutput> connect(const std::string& name);
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Whether the server is still there; what it said meanwhile is read first.
    bool connected();
    // Opens the stream, paused; false if the server refused it.
    bool open();
    void close();
    bool isOpen() const { return stream_ != nullptr; }
    // Drops whatever the stream holds and queues pcm in its place, at the point the server
    // is reading, so the sink plays it next; unless held, a paused stream starts with it, in
    // the same send.
    void play(const std::uint8_t* pcm, std::size_t bytes, bool held);
    // While paused the server takes nothing from the stream, and the sink may sleep.
    void pause(bool on);
    // What the stream holds and has not played yet; asks the server.
    std::uint32_t queued();

private:
    PulseOutput(const PulseLibrary& pa, std::string name);
    // Runs the main loop until done() holds, for at most a second; false if it never did
    // or the connection failed.
    bool runUntil(const std::function<bool()>& done);
    // Waits until what was asked has been written to the server's socket.
    void send();
    // Asks the server to pause or start the stream; send() sends it.
    void cork(bool on);
    bool good() const;

    const PulseLibrary& pa_;
    std::string name_;
    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    bool paused_ = false;
};

} // namespace audio
