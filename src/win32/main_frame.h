#pragma once
#include "game/front_door.h"
#include "win32/client_view.h"
#include <memory>
#include <vector>

namespace win32ui {

class DialogFrame;

// Form1 on screen: a fixed window with a caption and no system menu, the menu
// bar's two commands over the client area. The message loop hands it every
// key of the game's windows first, for the game's front door to decide, and
// it owns the two small windows.
class MainFrame {
public:
    MainFrame(model::Form1& form, game::FrontDoor& door);
    ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    HWND hwnd() const { return hwnd_; }
    ClientView& view() const { return *view_; }
    DialogFrame* smallWindow(const std::string& name) const;
    void show();
    // The on-screen window of Form2 or Form3, above the window its rules name as owner.
    void addDialog(model::Window& model);

    // Called by the message loop before the message is dispatched: true when
    // the key goes no further.
    bool preview(const MSG& msg);

    static void registerClasses();

private:
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp);
    LRESULT handle(UINT m, WPARAM wp, LPARAM lp);
    ClientView::Handlers handlers(const model::Window& win);
    void fitTo(int dpi, const RECT* suggested);
    ClientView* viewOfWindow(HWND top) const;

    model::Form1& form_;
    game::FrontDoor& door_;
    HWND hwnd_ = nullptr;
    std::unique_ptr<ClientView> view_;
    std::vector<std::unique_ptr<DialogFrame>> small_;
};

} // namespace win32ui
