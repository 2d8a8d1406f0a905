#pragma once
#include "win32/client_view.h"
#include <memory>

namespace win32ui {

// Form2 or Form3 on screen: a fixed dialog frame, with a caption-only title
// bar when the model has a caption and no title bar at all when it has none,
// in the taskbar only while it stands for the hidden main window. The model
// shows and hides it.
class DialogFrame {
public:
    // closeRequested: the platform's close command, which the model answers.
    DialogFrame(model::Window& model, HWND owner, ClientView::Handlers handlers, std::function<void()> closeRequested);
    ~DialogFrame();
    DialogFrame(const DialogFrame&) = delete;
    DialogFrame& operator=(const DialogFrame&) = delete;

    HWND hwnd() const { return hwnd_; }
    ClientView& view() const { return *view_; }

    static void registerClasses();

private:
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp);
    void followModel(bool visible);
    void fitTo(int dpi, const RECT* suggested);

    model::Window& model_;
    ClientView::Handlers handlers_;
    std::function<void()> closeRequested_;
    HWND hwnd_ = nullptr;
    std::unique_ptr<ClientView> view_;
    bool placed_ = false;
};

} // namespace win32ui
