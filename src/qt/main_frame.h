#pragma once
#include "game/front_door.h"
#include "qt/client_view.h"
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
    MainFrame(model::Form1& form, game::FrontDoor& door);
    ~MainFrame() override;

    ClientView& view() const { return *view_; }
    // After each input: the focus taken off what no longer shows.
    void afterInput();
    DialogFrame* smallWindow(const std::string& name) const;
    // The on-screen window of Form2 or Form3, made when the game first makes
    // the model, above the window its rules name as owner.
    void addDialog(model::Window& model);

signals:
    // The window's first frame has been painted and handed to the display.
    void firstFrameShown();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void connectInputs(ClientView& view);
    ClientView* viewOfWindow(const QWidget* window) const;
    void showFocusFromNowOn();

    model::Form1& form_;
    game::FrontDoor& door_;
    ClientView* view_;
    std::vector<DialogFrame*> small_;
    bool keyboardUsed_ = false;
};

} // namespace qtui
