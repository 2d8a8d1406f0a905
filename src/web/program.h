#pragma once
#include "game/game.h"
#include "records/score_file.h"
#include "web/client_view.h"
#include "web/input.h"
#include "web/message_box.h"
#include "web/sound.h"
#include <memory>
#include <vector>

namespace webui {

// Everything of one page: the models, the rules, the clock and the windows.
// The page calls pump() and nothing else: only when no call of it is
// suspended, so the game is never entered twice.
class Program : public game::WindowHost {
public:
    explicit Program(const char* scoreFolder);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // One turn: the queued input handed over, the timers caught up, the
    // windows repainted. Returns the ms until the next timer is due, or -1.
    double pump();

    void form2Created(model::Window& highScore) override;
    void form3Created(model::Window& about) override;

private:
    long long now() const;
    void handleInput(bool inBox);
    void paint();
    void waitInBox();
    double untilDue() const;
    ClientView* view(int id) const;
    ClientView& active() const;

    double started_;
    model::Form1 form_;
    game::Scheduler timers_;
    records::ScoreFile scoreFile_;
    WebSound sound_;
    WebMessageBox box_;
    game::Game game_;
    Input input_;
    std::vector<std::unique_ptr<ClientView>> views_;
    int activeId_ = 1;
    bool loaded_ = false;
};

} // namespace webui
