#pragma once
#include "game/front_door.h"
#include "qt/client_view.h"
#include "qt/real_clock.h"
#include <QMainWindow>
#include <memory>
#include <vector>

namespace qtui {

class DialogFrame;

// Form1 on screen: the menu bar's two commands over the client area. Every
// input of its windows, the small ones' too, goes through the game's front
// door, which decides what each key does.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    MainFrame(game::Game& game, RealClock& clock);
    ~MainFrame() override;

    ClientView& view() const { return *view_; }
    // The one door every input of the game's windows goes through.
    game::FrontDoor& door() { return door_; }
    DialogFrame* smallWindow(const std::string& name) const;
    // The on-screen window of Form2 or Form3, made when the game first makes
    // the model, above the window its rules name as owner.
    void addDialog(model::Window& model);

signals:
    // The game moved to another phase, after an input or a tick.
    void phaseChanged(game::Phase phase);
    // The window's first frame has been painted and handed to the display.
    void firstFrameShown();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void notePhase();
    void connectInputs(ClientView& view);
    ClientView* viewOfWindow(const QWidget* window) const;
    void moveFocus(const model::Window& win, model::Widget* to);
    void showFocusFromNowOn();

    game::Game& game_;
    RealClock& clock_;
    game::FrontDoor door_;
    ClientView* view_;
    std::vector<DialogFrame*> small_;
    game::Phase phase_ = game::Phase::Title;
    bool keyboardUsed_ = false;
};

} // namespace qtui
