#include "win32/main_frame.h"
#include "win32/dialog_frame.h"
#include "win32/frame_geometry.h"
#include "win32/text.h"
#include "win32/window_class.h"

namespace win32ui {
namespace {

const wchar_t MainClass[] = L"GorvanteKeldroMain";
enum MenuId : UINT { MenuEnd = 1, MenuVol = 2 };
// A fixed single-line border and a caption: no system menu, so no minimise,
// maximise or close button either.
constexpr DWORD MainStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;

} // namespace

void MainFrame::registerClasses() { registerWindowClass(MainClass, proc, L"TITLE_ICON"); }

MainFrame::MainFrame(model::Form1& form, game::FrontDoor& door) : form_(form), door_(door) {
    model::Form1& f = form;
    HMENU menu = ::CreateMenu();
    ::AppendMenuW(menu, MF_STRING, MenuEnd, L"END");
    ::AppendMenuW(menu, MF_STRING, MenuVol, widen("バージョン情報").c_str());
    hwnd_ = ::CreateWindowExW(0, MainClass, widen(f.caption).c_str(), MainStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100,
                              nullptr, menu, ::GetModuleHandleW(nullptr), this);
    const int dpi = int(::GetDpiForWindow(hwnd_));
    view_ = std::make_unique<ClientView>(f, hwnd_, dpi, handlers(f));
    fitTo(dpi, nullptr);
    door_.onFocusMoved([this](const model::Window& win, model::Widget* to) { moveFocus(win, to); });
}

MainFrame::~MainFrame() {
    small_.clear();
    view_.reset();
    ::DestroyWindow(hwnd_);
}

// Each window's clicks are hit-tested in that window; every Click reaches the game's one dispatcher.
ClientView::Handlers MainFrame::handlers(const model::Window& win) {
    return {.pressedAt = [this, &win](int x, int y) { door_.press(win, x, y); },
            .releasedAt = [this, &win](int x, int y) { door_.release(win, x, y); },
            .widgetClicked = [this](model::Widget& w) { door_.click(w); },
            .shownByModel =
                [this](bool visible) {
                    ::ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
                    if (visible) ::SetForegroundWindow(hwnd_);
                },
            .activated = [this, &win] { door_.activate(win); }};
}

void MainFrame::addDialog(model::Window& model) {
    const HWND owner = model.rules.owner == form_.name ? hwnd_ : nullptr;
    small_.push_back(
        std::make_unique<DialogFrame>(model, owner, handlers(model), [this, &model] { door_.close(model); }));
}

// Shown without a redraw, then painted in one pass, frame and children together: under
// Wine, showing the window with its children visible erased each child first, and that
// pass alone delayed the first paint by about 10 ms. The window has no minimise box, so
// there is no state to start in but shown.
void MainFrame::show() {
    ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    moveFocus(form_, door_.focus(form_), true);
}

// Where the door put a window's focus: on a real control, else on the window's client
// area, where the keys still reach the door. Only in the active window: Windows would
// activate another one for it, from under a message box too; a window being activated
// is told its focus then.
void MainFrame::moveFocus(const model::Window& win, model::Widget* to, bool evenInactive) {
    ClientView* view = &win == &view_->model() ? view_.get() : nullptr;
    for (const auto& d : small_)
        if (&d->view().model() == &win) view = &d->view();
    if (!view) return;
    view->setPaintedFocus(to);
    if ((!evenInactive && ::GetActiveWindow() != ::GetAncestor(view->hwnd(), GA_ROOT))) return;
    const HWND control = to ? view->controlOf(*to) : nullptr;
    ::SetFocus(control ? control : view->hwnd());
}

void MainFrame::fitTo(int dpi, const RECT* suggested) {
    RECT r = centredFrame(hwnd_, view_->size(), dpi);
    if (suggested) ::OffsetRect(&r, suggested->left - r.left, suggested->top - r.top);
    ::SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

DialogFrame* MainFrame::smallWindow(const std::string& name) const {
    for (const auto& d : small_)
        if (d->view().model().name == name) return d.get();
    return nullptr;
}

ClientView* MainFrame::viewOfWindow(HWND top) const {
    if (top == hwnd_) return view_.get();
    for (const auto& d : small_)
        if (d->hwnd() == top) return &d->view();
    return nullptr;
}

// Every key pressed in one of the game's windows goes to the front door first,
// which says whether the key goes further and where the focus goes. The
// platform's virtual key codes are the rules' own.
bool MainFrame::preview(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    ClientView* view = viewOfWindow(::GetAncestor(msg.hwnd, GA_ROOT));
    if (!view) return false;
    return door_.key(view->model(), int(msg.wParam), ::GetKeyState(VK_SHIFT) < 0, ::GetKeyState(VK_CONTROL) < 0)
        .consumed;
}

LRESULT CALLBACK MainFrame::proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_NCCREATE) {
        auto* self = static_cast<MainFrame*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->hwnd_ = h;
        ::SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainFrame*>(::GetWindowLongPtrW(h, GWLP_USERDATA));
    return self ? self->handle(m, wp, lp) : ::DefWindowProcW(h, m, wp, lp);
}

LRESULT MainFrame::handle(UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_COMMAND:
        if (lp == 0 && LOWORD(wp) == MenuEnd) door_.menu(game::Menu::End);
        else if (lp == 0 && LOWORD(wp) == MenuVol) door_.menu(game::Menu::Version);
        return 0;
    case WM_CLOSE:
        // The window offers no close button; the model says what a close command from elsewhere does.
        door_.close(form_);
        return 0;
    case WM_ACTIVATE: {
        const LRESULT r = ::DefWindowProcW(hwnd_, m, wp, lp);
        if (LOWORD(wp) != WA_INACTIVE && view_) door_.activate(form_);
        return r;
    }
    case WM_DPICHANGED:
        if (view_) {
            view_->setDpi(HIWORD(wp));
            fitTo(HIWORD(wp), reinterpret_cast<const RECT*>(lp));
        }
        return 0;
    default: break;
    }
    return ::DefWindowProcW(hwnd_, m, wp, lp);
}

} // namespace win32ui
