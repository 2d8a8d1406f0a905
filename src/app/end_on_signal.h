#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <functional>

// SIGTERM (the session ending, a kill) and SIGINT (Ctrl+C in a shell) end the
// game as END does, on the event loop's thread, so a save still waiting for
// the score file gets its last chance before the program goes.
class EndOnSignal : public QObject {
public:
    explicit EndOnSignal(std::function<void()> end);
    ~EndOnSignal() override;
    // Once the game has ended: dies of the signal that ended it, if one did, so
    // whoever sent it sees the status it expects.
    void passOn() const;

private:
    std::function<void()> end_;
    QSocketNotifier* notifier_ = nullptr;
};
