#pragma once

namespace audio {

// Points stderr at /dev/null while it lives. alsa-lib reports a missing sound card
// there while SDL probes for one, and a game without a card should simply be quiet.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

} // namespace audio
