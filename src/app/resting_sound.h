#pragma once
#include "audio/sdl_player.h"
#include <QTimer>
#include <functional>

// SDL's audio thread wakes about ninety times a second while a device is open.
// While the game rests (the title screen, the high-score window) the device is
// closed a few seconds after the last cue; during play it stays open, so a
// strike never waits for the device.
class RestingSound : public game::SoundService {
public:
    RestingSound(audio::SdlPlayer& sound, std::function<bool()> resting) : sound_(sound), resting_(std::move(resting)) {
        idle_.setSingleShot(true);
        idle_.setInterval(5000);
        QObject::connect(&idle_, &QTimer::timeout, [this] {
            if (!(resting_() && sound_.closeIfIdle()) && sound_.open()) idle_.start();
        });
    }
    void PlaySound(const std::string& file) override {
        sound_.PlaySound(file);
        idle_.start();
    }
    void Beep() override { sound_.Beep(); }
    void start() {
        sound_.start();
        idle_.start();
    }

private:
    audio::SdlPlayer& sound_;
    std::function<bool()> resting_;
    QTimer idle_;
};
