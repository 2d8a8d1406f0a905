#pragma once
#include "audio/sdl_player.h"
#include "game/game.h"
#include <QObject>
#include <QTimer>

// While the game rests (the title screen, the high-score window) the sound device is
// closed a few seconds after the last cue, so the sound server can let the card sleep;
// during play it stays open, so a strike never waits for the device.
class RestingSound : public QObject, public game::SoundService {
    Q_OBJECT
public:
    explicit RestingSound(audio::SdlPlayer& sound) : sound_(sound) {
        idle_.setSingleShot(true);
        idle_.setInterval(5000);
        connect(&idle_, &QTimer::timeout, this, [this] {
            if (resting_) sound_.closeWhenIdle();
        });
    }
    void PlaySound(game::Cue cue) override {
        sound_.PlaySound(cue);
        idle_.start();
    }
    void Beep() override { sound_.Beep(); }
    void start() {
        sound_.start();
        idle_.start();
    }
    void phaseChanged(game::Phase phase) {
        resting_ = phase == game::Phase::Title || phase == game::Phase::HighScoreShown;
        // Leaving the rest, the device opens again at once, so the GO! cue finds it open.
        if (resting_) idle_.start();
        else sound_.start();
    }

private:
    audio::SdlPlayer& sound_;
    bool resting_ = true;
    QTimer idle_;
};
