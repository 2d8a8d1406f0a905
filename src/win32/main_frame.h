#pragma once
#include "game/game.h"
#include "win32/client_view.h"
#include "win32/real_clock.h"
#include <memory>
#include <vector>

namespace win32ui {

class DialogFrame;

// Form1 on screen: a fixed window with a caption and no system menu, the menu
// bar's two commands over the client area. The message loop hands it every
// key first (the key preview), and it owns the two small windows.
class MainFrame {
public:
    MainFrame(game::Game& game, RealClock& clock);
    ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    HWND hwnd() const { return hwnd_; }
    ClientView& view() const { return *view_; }
    void show();
    // The on-screen window of Form2 or Form3; owner: the window it stays above, or none.
    void addDialog(model::Window& model, HWND owner);

    // Called by the message loop before the message is dispatched: true when
    // it was the game's and goes no further.
    bool preview(const MSG& msg);

    static void registerClasses();

private:
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp);
    LRESULT handle(UINT m, WPARAM wp, LPARAM lp);
    template <class F>
    void input(F&& handler) {
        clock_.sync();
        if (!game_.ended()) handler();
    }
    ClientView::Handlers handlers(const model::Window& win);
    void fitTo(int dpi, const RECT* suggested);
    void tab(bool back);

    game::Game& game_;
    RealClock& clock_;
    HWND hwnd_ = nullptr;
    std::unique_ptr<ClientView> view_;
    std::vector<std::unique_ptr<DialogFrame>> small_;
    std::vector<const model::Widget*> tabOrder_;
};

} // namespace win32ui
