#include "win32/dialog_frame.h"
#include "game/game.h"
#include "win32/frame_geometry.h"
#include "win32/text.h"
#include "win32/window_class.h"

namespace win32ui {
namespace {
const wchar_t DialogClass[] = L"GorvanteKeldroDialog";
}

void DialogFrame::registerClasses() {
    registerWindowClass(DialogClass, proc, L"FACE_ICON", ::GetSysColorBrush(COLOR_BTNFACE));
}

// With a caption: a title bar showing it and nothing else. Without: the dialog
// frame alone. An owned window has no taskbar entry. One without an owner shows
// only while the main window is hidden and stands for the game meanwhile: the
// game's taskbar entry, named after it. (As a tool window it had none, and Wine
// left it to no window manager, so nothing could bring it back to the front.)
DialogFrame::DialogFrame(model::Window& model, HWND owner, ClientView::Handlers handlers,
                         std::function<void()> closeRequested) :
    model_(model),
    handlers_(std::move(handlers)), closeRequested_(std::move(closeRequested)) {
    const DWORD style = WS_POPUP | WS_CLIPCHILDREN | (model.caption.empty() ? WS_DLGFRAME : WS_CAPTION);
    const DWORD ex = owner ? WS_EX_DLGMODALFRAME : WS_EX_APPWINDOW;
    const std::string name = owner || !model.caption.empty() ? model.caption : game::AppTitle;
    hwnd_ = ::CreateWindowExW(ex, DialogClass, widen(name).c_str(), style, 0, 0, 100, 100, owner, nullptr,
                              ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ClientView::Handlers mine = handlers_;
    mine.shownByModel = [this](bool visible) { followModel(visible); };
    view_ = std::make_unique<ClientView>(model, hwnd_, int(::GetDpiForWindow(hwnd_)), mine);
    if (model.visible()) followModel(true);
}

DialogFrame::~DialogFrame() {
    view_.reset();
    ::DestroyWindow(hwnd_);
}

void DialogFrame::fitTo(int dpi, const RECT* suggested) {
    RECT r = centredFrame(hwnd_, view_->size(), dpi);
    if (suggested) ::OffsetRect(&r, suggested->left - r.left, suggested->top - r.top);
    ::SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogFrame::followModel(bool visible) {
    if (visible && !placed_) {
        fitTo(view_->scale().dpi, nullptr);
        placed_ = true;
    }
    ::ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
    if (!visible) return;
    ::SetForegroundWindow(hwnd_);
}

LRESULT CALLBACK DialogFrame::proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<DialogFrame*>(::GetWindowLongPtrW(h, GWLP_USERDATA));
    if (self) {
        switch (m) {
        case WM_CLOSE:
            if (self->closeRequested_) self->closeRequested_();
            return 0;
        case WM_ACTIVATE: {
            const LRESULT r = ::DefWindowProcW(h, m, wp, lp);
            if (LOWORD(wp) != WA_INACTIVE && self->handlers_.activated) self->handlers_.activated();
            return r;
        }
        case WM_DPICHANGED:
            self->view_->setDpi(HIWORD(wp));
            self->fitTo(HIWORD(wp), reinterpret_cast<const RECT*>(lp));
            return 0;
        default: break;
        }
    }
    return ::DefWindowProcW(h, m, wp, lp);
}

} // namespace win32ui
