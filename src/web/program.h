#pragma once
#include "game/assembly.h"
#include "web/client_view.h"
#include "web/input.h"
#include "web/message_box.h"
#include "web/sound.h"
#include <filesystem>
#include <memory>
#include <vector>

namespace webui {

// Everything of one page: the page's pieces of the platform, the game's
// assembly on them, and the windows.
// The page calls pump() and nothing else: only when no call of it is
// suspended, so the game is never entered twice.
// What a test puts in place of the page's own: services and a clock.
struct StandIns {
    game::SoundService* sound = nullptr;
    game::MessageBoxService* box = nullptr;
    std::function<game::Millis()> clock;
};

class Program : public game::WindowHost {
public:
    explicit Program(std::filesystem::path recordsFolder, StandIns standIns = {});
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // One turn: the queued input handed over, the timers caught up, the
    // windows repainted. Returns the ms until the next timer is due, or -1.
    double pump();

    void form2Created(model::Window& highScore) override;
    void form3Created(model::Window& about) override;

    // One input as the page queues it: kind, window, x, y, key code, shift, ctrl.
    void input(const double* e);
    // The score folder's write-back ended (a WriteBack).
    void stored(int outcome);
    // For the tests: the game as it stands.
    const game::Game& game() const { return assembly_.door.game(); }
    game::Game& game() { return assembly_.game; }
    ClientView* view(int id) const;
    // The window the keys go to.
    ClientView& active() const;
    void activate(int id) { activeId_ = id; }
    void paint();

private:
    long long now() const;
    void handleInput(bool inBox);
    void waitInBox();
    double untilDue() const;

    double started_;
    std::function<game::Millis()> clock_;
    WebSound sound_;
    WebMessageBox box_;
    game::Assembly assembly_;
    Input input_;
    std::vector<std::unique_ptr<ClientView>> views_;
    int activeId_ = 1;
    bool loaded_ = false;
};

} // namespace webui
