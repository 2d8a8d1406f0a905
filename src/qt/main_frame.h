#pragma once
#include "game/game.h"
#include "qt/client_view.h"
#include "qt/real_clock.h"
#include <QMainWindow>
#include <memory>
#include <vector>

namespace qtui {

class DialogFrame;

// Form1 on screen: the menu bar's two commands over the client area. It
// previews every key press of its widgets and hands the game the virtual key.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    MainFrame(game::Game& game, RealClock& clock);
    ~MainFrame() override;

    ClientView& view() const { return *view_; }
    DialogFrame* smallWindow(const std::string& name) const;
    // The on-screen window of Form2 or Form3, made when the game first makes
    // the model; owner: the window it stays above, or none.
    void addDialog(model::Window& model, QWidget* owner);

signals:
    // The game moved to another phase, after an input or a tick.
    void phaseChanged(game::Phase phase);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    template <class F>
    void input(F&& handler) {
        clock_.sync();
        if (!game_.ended()) handler();
        notePhase();
    }
    void notePhase();
    void connectInputs(ClientView& view);

    game::Game& game_;
    RealClock& clock_;
    ClientView* view_;
    std::vector<DialogFrame*> small_;
    game::Phase phase_ = game::Phase::Title;
};

} // namespace qtui
