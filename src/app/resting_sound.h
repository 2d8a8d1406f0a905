#pragma once
#include "audio/sdl_player.h"
#include "game/game.h"
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

// Nothing of the sound stack is loaded before the player first acts: a press, the pointer
// moving over a window (as it comes in; a window shown under a still pointer is no act),
// a key. That comes well before the first cue, which a click's release or a later key
// sounds. While the game rests (the title screen, the high-score
// window, the end) the device is closed a few seconds after the last cue, so the sound
// server can let the card sleep, and the next act opens it again; during play it stays
// open, so a strike never waits for the device. The end opens nothing and waits for nothing.
class RestingSound : public QObject, public game::SoundService {
    Q_OBJECT
public:
    explicit RestingSound(audio::SdlPlayer& sound) : sound_(sound) {
        // An act opens the sound once the events already come in are handled: a click
        // on END, press and release at once, then ends the game with nothing opening.
        acted_later_.setSingleShot(true);
        acted_later_.setInterval(0);
        connect(&acted_later_, &QTimer::timeout, this, [this] { wake(); });
        idle_.setSingleShot(true);
        idle_.setInterval(5000);
        connect(&idle_, &QTimer::timeout, this, [this] {
            if (!resting_) return;
            sound_.closeWhenIdle();
            watchForAct();
        });
        watchForAct();
    }
    void PlaySound(game::Cue cue) override {
        sound_.PlaySound(cue);
        idle_.start();
    }
    void Beep() override { sound_.Beep(); }
    // The player's thread starts once the window is on screen, and the sound with it if
    // the player has acted meanwhile.
    void firstFrameShown() {
        sound_.prepare();
        shown_ = true;
        if (acted_) wake();
    }
    void phaseChanged(game::Phase phase) {
        resting_ = phase == game::Phase::Title || phase == game::Phase::HighScoreShown || phase == game::Phase::Ended;
        if (phase == game::Phase::Ended) {
            stopWatching();
            acted_later_.stop();
            idle_.stop();
            sound_.endWithTheProcess();
        } else if (resting_) {
            idle_.start();
        } else {
            // Leaving the rest, the device opens at once, so the GO! cue finds it open.
            wake();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
            stopWatching();
            acted_later_.start();
            break;
        default: break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    void wake() {
        acted_ = true;
        if (!shown_) return;
        sound_.start();
        idle_.start();
    }
    void watchForAct() {
        if (watching_) return;
        QCoreApplication::instance()->installEventFilter(this);
        watching_ = true;
    }
    void stopWatching() {
        if (!watching_) return;
        QCoreApplication::instance()->removeEventFilter(this);
        watching_ = false;
    }

    audio::SdlPlayer& sound_;
    bool resting_ = true, shown_ = false, acted_ = false, watching_ = false;
    QTimer idle_, acted_later_;
};
