#include "win32/client_view.h"
#include "win32/canvas.h"
#include "win32/text.h"
#include "win32/window_class.h"
#include <windowsx.h>

namespace win32ui {
namespace {

const wchar_t ClientClass[] = L"GorvanteKeldroClient";

// Paints through a bitmap of the window's size, so nothing flickers.
template <class Paint>
void paintBuffered(HWND h, Paint paint) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(h, &ps);
    RECT r;
    ::GetClientRect(h, &r);
    HDC mem = ::CreateCompatibleDC(dc);
    // Made from the window's DC, because a new memory DC is monochrome and a bitmap compatible
    // with it would be too. A zero size would also give a monochrome bitmap, hence the minimum of
    // 1.
    HBITMAP bmp = ::CreateCompatibleBitmap(dc, std::max(1L, r.right), std::max(1L, r.bottom));
    // The old bitmap is kept so that it can be selected back: a bitmap still selected into a DC
    // can't be deleted.
    HGDIOBJ old = ::SelectObject(mem, bmp);
    paint(mem);
    ::BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
             ps.rcPaint.bottom - ps.rcPaint.top, mem, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::EndPaint(h, &ps);
}

// The platform's icon pointer: a small square within a square.
HCURSOR iconCursor() {
    // Built on the first call and shared by all later ones.
    static HCURSOR cursor = [] {
        // AND mask 1 = keep the screen; XOR mask 1 = white where the AND mask is 0.
        BYTE andMask[32 * 4], xorMask[32 * 4];
        // AND 1 with XOR 0 leaves the screen as it is, so the cursor starts out fully transparent.
        std::fill(std::begin(andMask), std::end(andMask), 0xFF);
        std::fill(std::begin(xorMask), std::end(xorMask), 0x00);
        // A row of 32 pixels takes 4 bytes, with the leftmost pixel in the high bit. For x 10, y 5
        // that is byte 5 * 4 + 1 = 21 and bit 0x80 >> 2 = 0x20.
        auto set = [&](int x, int y, bool white) {
            andMask[y * 4 + x / 8] &= BYTE(~(0x80 >> (x % 8)));
            if (white) xorMask[y * 4 + x / 8] |= BYTE(0x80 >> (x % 8));
        };
        auto square = [&](int from, int to) {
            for (int y = from; y <= to; ++y)
                for (int x = from; x <= to; ++x) set(x, y, !(x == from || x == to || y == from || y == to));
        };
        square(1, 14);
        for (int y = 5; y <= 10; ++y)
            for (int x = 5; x <= 10; ++x) set(x, y, !(x == 5 || x == 10 || y == 5 || y == 10));
        // The hotspot 7, 7 lies in the middle of the square that spans 1 to 14.
        return ::CreateCursor(::GetModuleHandleW(nullptr), 7, 7, 32, 32, andMask, xorMask);
    }();
    return cursor;
}

// Use it on controls only: the client window keeps a ClientView in the same slot. It gives null
// until makeControl has stored the widget, so messages sent during creation find none.
model::Widget* modelWidget(HWND h) { return reinterpret_cast<model::Widget*>(::GetWindowLongPtrW(h, GWLP_USERDATA)); }

// Only buttons and options are child windows; picture boxes and frames are painted on the
// client area, as under Wine every child window costs the start a round trip to its server
// and a pass of its own when shown.
bool isControl(const model::Widget& w) { return w.kind == model::Kind::Button || w.kind == model::Kind::Option; }

// Whether the pointer over a point shows the icon pointer: a widget there or a container round it asks for it.
bool iconPointerAt(const model::Window& win, int x, int y) {
    for (const model::Widget* w = win.hitTest(x, y); w; w = w->container.empty() ? nullptr : win.find(w->container))
        if (w->iconPointer) return true;
    return false;
}

} // namespace

void ClientView::registerClasses() { registerWindowClass(ClientClass, clientProc); }

ClientView::ClientView(model::Window& model, HWND parent, int dpi, Handlers handlers) :
    model_(model), scale_{dpi}, handlers_(std::move(handlers)) {
    const SIZE s = size();
    hwnd_ = ::CreateWindowExW(0, ClientClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, s.cx, s.cy, parent,
                              nullptr, ::GetModuleHandleW(nullptr), this);
    // A hidden control is made when it is first shown: under Wine each child window
    // costs the start about a millisecond, and half of them are the play screen's.
    for (const auto& w : model.widgets())
        if (isControl(*w) && w->container.empty() && shows(*w)) made(*w);
    model.setListener(this);
}

// The widget's control, made if need be where the model's stacking order puts it, right
// under the nearest control above it: set outright, as where a new child lands in the
// order is not the same on every version of the platform.
HWND ClientView::made(model::Widget& w) {
    if (HWND c = controlOf(w)) return c;
    HWND above = HWND_TOP;
    for (const auto& other : model_.widgets()) {
        if (other.get() == &w) break;
        if (HWND c = controlOf(*other)) above = c;
    }
    HWND c = makeControl(w);
    ::SetWindowPos(c, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    controls_[&w] = c;
    return c;
}

ClientView::~ClientView() {
    // Unhooked first, so the model reports nothing to a view that is going away.
    model_.setListener(nullptr);
    for (auto& [color, brush] : brushes_) ::DeleteObject(brush);
}

model::Widget* ClientView::widgetOf(HWND control) const {
    if (control == hwnd_) return paintedFocus_;
    for (const auto& [w, c] : controls_)
        if (c == control) return const_cast<model::Widget*>(w);
    return nullptr;
}

// Null for a widget without a window, such as a lightweight one or one inside a container.
HWND ClientView::controlOf(const model::Widget& w) const {
    const auto it = controls_.find(&w);
    return it == controls_.end() ? nullptr : it->second;
}

HWND ClientView::makeControl(model::Widget& w) {
    const std::wstring caption = widen(w.caption);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | (shows(w) ? WS_VISIBLE : 0);
    // An option is not automatic: the model decides the selection.
    style |= w.kind == model::Kind::Option ? BS_RADIOBUTTON : w.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // Made where it goes: under Wine each move of a child window is a round trip to its server.
    const RECT r = scale_.rect(w.rect);
    HWND c = ::CreateWindowExW(0, L"BUTTON", caption.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                               hwnd_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(c, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&w));
    if (w.kind == model::Kind::Option) ::SendMessageW(c, BM_SETCHECK, w.selected ? BST_CHECKED : BST_UNCHECKED, 0);
    ::SendMessageW(c, WM_SETFONT, WPARAM(fontFor(w.font, scale_.dpi)), FALSE);
    return c;
}

void ClientView::place(const model::Widget& w, HWND control) {
    const RECT r = scale_.rect(w.rect);
    ::SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(control, WM_SETFONT, WPARAM(fontFor(w.font, scale_.dpi)), TRUE);
}

void ClientView::setDpi(int dpi) {
    // Comes first: both size() and place() compute with the new scale.
    scale_.dpi = dpi;
    const SIZE s = size();
    ::SetWindowPos(hwnd_, nullptr, 0, 0, s.cx, s.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& [w, control] : controls_) place(*w, control);
    // These rectangles are in pixels of the old DPI; the full repaint makes them needless.
    painted_.clear();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

RECT ClientView::box(const model::Widget& w) const {
    model::Rect r = model_.absolute(w);
    return scale_.rect(r);
}

void ClientView::repaintLightweight(const model::Widget& w) {
    RECT now;
    if (w.windowed()) now = box(w);
    else {
        HDC dc = ::GetDC(hwnd_);
        now = paintedRect(dc, w, scale_);
        ::ReleaseDC(hwnd_, dc);
        // Inside a container: in the client area's pixels, and no further than the container.
        if (!w.container.empty()) {
            const RECT in = box(model_[w.container]);
            ::OffsetRect(&now, in.left, in.top);
            ::IntersectRect(&now, &now, &in);
        }
    }
    RECT dirty = now;
    if (auto it = painted_.find(&w); it != painted_.end()) ::UnionRect(&dirty, &dirty, &it->second);
    ::InflateRect(&dirty, 1, 1);
    ::InvalidateRect(hwnd_, &dirty, FALSE);
    if (w.kind == model::Kind::Label) painted_[&w] = now;
}

// A control shows where the model shows it: a painted picture box that holds it whole
// hides it, as the child window above it did.
bool ClientView::shows(const model::Widget& w) const { return w.visible && !model_.covered(w); }

void ClientView::sync(const model::Widget& w) {
    const bool visible = shows(w);
    HWND c = visible ? made(const_cast<model::Widget&>(w)) : controlOf(w);
    if (!c) return;
    if (w.kind == model::Kind::Option) {
        const WPARAM check = w.selected ? BST_CHECKED : BST_UNCHECKED;
        if (::SendMessageW(c, BM_GETCHECK, 0, 0) != LRESULT(check)) ::SendMessageW(c, BM_SETCHECK, check, 0);
    }
    if (w.kind == model::Kind::Button || w.kind == model::Kind::Option) ::SetWindowTextW(c, widen(w.caption).c_str());
    const bool shown = ::GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE;
    if (shown != visible) {
        // A control that hides with the focus hands it to its window, where the keys still reach the game.
        if (!visible && ::GetFocus() == c) ::SetFocus(hwnd_);
        ::ShowWindow(c, visible ? SW_SHOWNA : SW_HIDE);
    }
    ::InvalidateRect(c, nullptr, FALSE);
}

void ClientView::widgetChanged(const model::Widget& w, model::Change what) {
    if (isControl(w)) return sync(w);
    repaintLightweight(w);
    // A painted picture box shown or hidden may cover a control or uncover it.
    if (w.windowed() && what == model::Change::Visibility)
        for (const auto& other : model_.widgets())
            if (isControl(*other) && other->container.empty() && (controlOf(*other) || other->visible)) sync(*other);
}

void ClientView::setPaintedFocus(model::Widget* to) {
    model::Widget* now = to && !isControl(*to) ? to : nullptr;
    if (now == paintedFocus_) return;
    for (const model::Widget* w : {paintedFocus_, now})
        if (w) repaintLightweight(*w);
    paintedFocus_ = now;
}

LRESULT CALLBACK ClientView::clientProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_NCCREATE) {
        auto* self = static_cast<ClientView*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        // Set here because messages reach handle, which uses hwnd_, before the constructor gets
        // the handle back.
        self->hwnd_ = h;
        ::SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<ClientView*>(::GetWindowLongPtrW(h, GWLP_USERDATA));
    // Messages that come before the pointer is stored get the default handling.
    return self ? self->handle(m, wp, lp) : ::DefWindowProcW(h, m, wp, lp);
}

LRESULT ClientView::handle(UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
        paintBuffered(hwnd_, [&](HDC dc) {
            RECT r;
            ::GetClientRect(hwnd_, &r);
            ::SetDCBrushColor(dc, toColorRef(model_.shown(model_.back)));
            ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
            paintClientArea(dc, model_, scale_, ::GetFocus() == hwnd_ ? paintedFocus_ : nullptr);
        });
        return 0;
    // The focus frame of a picture box that has the door's focus shows while the window has the keys.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (paintedFocus_) repaintLightweight(*paintedFocus_);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT) {
            POINT p;
            ::GetCursorPos(&p);
            ::ScreenToClient(hwnd_, &p);
            if (iconPointerAt(model_, scale_.twips(p.x), scale_.twips(p.y))) {
                ::SetCursor(iconCursor());
                return TRUE;
            }
        }
        break;
    // The release comes here even off the window, so a press that slides off
    // ends there and strikes nothing.
    case WM_LBUTTONDOWN:
        ::SetCapture(hwnd_);
        if (handlers_.pressedAt) handlers_.pressedAt(scale_.twips(GET_X_LPARAM(lp)), scale_.twips(GET_Y_LPARAM(lp)));
        return 0;
    case WM_LBUTTONUP:
        if (::GetCapture() == hwnd_) ::ReleaseCapture();
        if (handlers_.releasedAt) handlers_.releasedAt(scale_.twips(GET_X_LPARAM(lp)), scale_.twips(GET_Y_LPARAM(lp)));
        return 0;
    case WM_COMMAND:
        if (HIWORD(wp) == BN_CLICKED) {
            // Every click, the chosen option's too: the door decides what it does.
            if (model::Widget* w = modelWidget(reinterpret_cast<HWND>(lp)); w && handlers_.widgetClicked)
                handlers_.widgetClicked(*w);
        }
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        const model::Widget* w = modelWidget(reinterpret_cast<HWND>(lp));
        if (!w) break;
        HDC dc = reinterpret_cast<HDC>(wp);
        const COLORREF back = w->opaque ? toColorRef(w->window().shown(w->back)) : ::GetSysColor(COLOR_BTNFACE);
        if (w->kind == model::Kind::Option) ::SetTextColor(dc, toColorRef(w->window().shown(w->fore)));
        ::SetBkColor(dc, back);
        HBRUSH& brush = brushes_[back];
        if (!brush) brush = ::CreateSolidBrush(back);
        return reinterpret_cast<LRESULT>(brush);
    }
    default: break;
    }
    return ::DefWindowProcW(hwnd_, m, wp, lp);
}

} // namespace win32ui
