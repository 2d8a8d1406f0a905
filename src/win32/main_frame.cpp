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

bool isGameKey(int vk) { return (vk >= 37 && vk <= 40) || vk == 98 || vk == 100 || vk == 102 || vk == 104; }

// The widgets that take the focus, in tab order; the option group is one stop.
constexpr const char* TabOrder[] = {"St",       "Hp",       "Option", "Spg",  "Command2", "Command3",
                                    "Command1", "Picture1", "Boad",   "Clip", "Atack"};

} // namespace

void MainFrame::registerClasses() { registerWindowClass(MainClass, proc, L"TITLE_ICON"); }

MainFrame::MainFrame(game::Game& game, RealClock& clock) : game_(game), clock_(clock) {
    model::Form1& f = game.form();
    HMENU menu = ::CreateMenu();
    ::AppendMenuW(menu, MF_STRING, MenuEnd, L"END");
    ::AppendMenuW(menu, MF_STRING, MenuVol, widen("バージョン情報").c_str());
    hwnd_ = ::CreateWindowExW(0, MainClass, widen(f.caption).c_str(), MainStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100,
                              nullptr, menu, ::GetModuleHandleW(nullptr), this);
    const int dpi = int(::GetDpiForWindow(hwnd_));
    view_ = std::make_unique<ClientView>(f, hwnd_, dpi, handlers(f));
    fitTo(dpi, nullptr);
    for (const char* name : TabOrder)
        if (std::string(name) != "Option") tabOrder_.push_back(&f[name]);
        else tabOrder_.push_back(nullptr);
}

MainFrame::~MainFrame() {
    small_.clear();
    view_.reset();
    ::DestroyWindow(hwnd_);
}

// Each window's clicks are hit-tested in that window; every Click reaches the game's one dispatcher.
ClientView::Handlers MainFrame::handlers(const model::Window& win) {
    return {.pressedAt = [this, &win](int x, int y) { input([&] { game_.press(win, x, y); }); },
            .releasedAt = [this, &win](int x, int y) { input([&] { game_.release(win, x, y); }); },
            .widgetClicked = [this](model::Widget& w) { input([&] { game_.click(w); }); },
            .shownByModel =
                [this](bool visible) {
                    ::ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
                    if (visible) ::SetForegroundWindow(hwnd_);
                }};
}

void MainFrame::addDialog(model::Window& model, HWND owner) {
    small_.push_back(std::make_unique<DialogFrame>(model, owner, handlers(model)));
}

void MainFrame::show() {
    ::ShowWindow(hwnd_, SW_SHOW);
    ::UpdateWindow(hwnd_);
    ::SetFocus(view_->controlOf(game_.form().St));
}

void MainFrame::fitTo(int dpi, const RECT* suggested) {
    RECT r = centredFrame(hwnd_, view_->size(), dpi);
    if (suggested) ::OffsetRect(&r, suggested->left - r.left, suggested->top - r.top);
    ::SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Tab and Shift+Tab step through the widgets that can hold the focus and show.
void MainFrame::tab(bool back) {
    model::Form1& f = game_.form();
    auto stop = [&](const model::Widget* w) -> HWND {
        if (!w) { // the option group: its selected button, else its first shown one
            HWND first = nullptr;
            for (model::Widget* o : {&f.Option1, &f.Option2, &f.Option3}) {
                HWND c = view_->controlOf(*o);
                if (!::IsWindowVisible(c)) continue;
                if (o->selected) return c;
                if (!first) first = c;
            }
            return first;
        }
        HWND c = view_->controlOf(*w);
        return ::IsWindowVisible(c) ? c : nullptr;
    };
    const int n = int(tabOrder_.size());
    const HWND focus = ::GetFocus();
    auto isOption = [&](HWND c) {
        return c && (c == view_->controlOf(f.Option1) || c == view_->controlOf(f.Option2) ||
                     c == view_->controlOf(f.Option3));
    };
    int at = back ? n : -1;
    for (int i = 0; i < n; ++i)
        if (tabOrder_[i] ? view_->controlOf(*tabOrder_[i]) == focus : isOption(focus)) at = i;
    for (int step = 1; step <= n; ++step) {
        const int i = (((at + (back ? -step : step)) % n) + n) % n;
        if (HWND c = stop(tabOrder_[i])) {
            ::SetFocus(c);
            return;
        }
    }
}

bool MainFrame::preview(const MSG& msg) {
    for (auto& d : small_)
        if (d->preview(msg)) return true;
    if (msg.message != WM_KEYDOWN) return false;
    if (msg.hwnd != hwnd_ && !::IsChild(hwnd_, msg.hwnd)) return false;
    // The platform's virtual key codes are the rules' own.
    const int vk = int(msg.wParam);
    input([&] { game_.KeyDown(vk); });
    if (vk == VK_TAB) {
        tab(::GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    // During a game its keys go no further, so an arrow never moves the focus or the mode.
    const game::Phase phase = game_.phase();
    return isGameKey(vk) && phase != game::Phase::Title && phase != game::Phase::HighScoreShown;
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
        if (lp == 0 && LOWORD(wp) == MenuEnd) input([this] { game_.ENd_Click(); });
        else if (lp == 0 && LOWORD(wp) == MenuVol) input([this] { game_.Vol_Click(); });
        return 0;
    case WM_CLOSE:
        // The window offers no close button; a close command from elsewhere is END.
        input([this] { game_.ENd_Click(); });
        return 0;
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
