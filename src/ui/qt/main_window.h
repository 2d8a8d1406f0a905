#pragma once
#include "game/game.h"
#include "ui/qt/clock.h"
#include "ui/qt/window_view.h"
#include <QMainWindow>
#include <memory>
#include <vector>

namespace ui::qt {

class SmallWindow;

// Form1 on screen: the menu bar's two commands over the client area. It
// previews every key press of its widgets and hands the game the virtual key.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(game::Game& game, Clock& clock);
    ~MainWindow() override;

    WindowView& view() const { return *view_; }
    SmallWindow* smallWindow(const std::string& name) const;
    // Creates the on-screen window for Form2 or Form3 when the game first makes it.
    void addSmallWindow(Window& model);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    template <class F> void input(F&& handler) {
        clock_.sync();
        if (!game_.ended()) handler();
    }
    void widgetClicked(Widget& w);

    game::Game& game_;
    Clock& clock_;
    WindowView* view_;
    std::vector<SmallWindow*> small_;
};

} // namespace ui::qt
