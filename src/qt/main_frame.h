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
    // Creates the on-screen window for Form2 or Form3 when the game first makes it.
    void addSmallWindow(model::Window& model);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    template <class F>
    void input(F&& handler) {
        clock_.sync();
        if (!game_.ended()) handler();
    }
    void widgetClicked(model::Widget& w);

    game::Game& game_;
    RealClock& clock_;
    ClientView* view_;
    std::vector<DialogFrame*> small_;
};

} // namespace qtui
