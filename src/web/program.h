#pragma once
#include "game/assembly.h"
#include "web/client_view.h"
#include "web/input.h"
#include "web/message_box.h"
#include "web/page.h"
#include "web/sound.h"
#include <filesystem>
#include <memory>
#include <vector>

namespace webui {

// Everything of one page: the page's pieces of the platform, the game's
// assembly on them, and the windows. The page calls it whenever it likes:
// each call hands one input over (the timers caught up first), repaints what
// changed and returns the ms until the next timer is due, or -1.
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

    // The game loaded and its main window shown.
    double start();
    // The left button on window `id`, in CSS pixels of its client area.
    double press(int id, double x, double y);
    double release(int id, double x, double y);
    // A key by its DOM key code, to the window that has the keys.
    double key(int code, bool shift, bool ctrl);
    double menu(MenuCommand command);
    // A button or an option (its index in window `id`) pressed from the
    // screen reader's mirror of the window.
    double activate(int id, int widget);
    // The page's timer, at the time the last call returned.
    double tick();
    // The page's box `box` answered.
    double answered(int box);
    // The score folder's write-back ended (a WriteBack).
    double stored(int outcome);
    // Every window painted afresh (the page's size or density changed).
    double repaint();

    void form2Created(model::Window& highScore) override;
    void form3Created(model::Window& about) override;
    // For the tests: the game as it stands.
    const game::Game& game() const { return assembly_.door.game(); }
    game::Game& game() { return assembly_.game; }
    ClientView* view(int id) const;
    ClientView* viewOf(const model::Window& win) const;
    // The window the keys go to.
    ClientView& active();
    // The window made the active one, as a window manager would.
    void activate(int id);
    game::FrontDoor& door() { return input_.door(); }
    void paint();

private:
    long long now() const;
    // After each call: a window the input opened takes the keys, and the
    // windows are repainted.
    double after();
    double untilDue() const;

    double started_;
    std::function<game::Millis()> clock_;
    WebSound sound_;
    WebMessageBox box_;
    game::Assembly assembly_;
    Input input_;
    std::vector<std::unique_ptr<ClientView>> views_;
};

} // namespace webui
