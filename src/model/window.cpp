#include "model/window.h"
#include "model/picture_box.h"
#include <algorithm>
#include <stdexcept>

namespace model {

namespace {

bool platform(const Color& c) { return c.sys != SysColor::None; }

// Labels, option buttons and frames draw their text in the layout's colours;
// real buttons take the platform's look whole.
bool drawsText(const WidgetSpec& w) { return w.kind == Kind::Label || w.kind == Kind::Option || w.kind == Kind::Frame; }

} // namespace

Window::Window(WindowSpec spec, std::vector<WidgetSpec> widgets) : WindowSpec(std::move(spec)) {
    widgets_.reserve(widgets.size());
    for (auto& s : widgets) widgets_.push_back(std::make_unique<Widget>(std::move(s), *this));
    const bool mixed = std::any_of(widgets_.begin(), widgets_.end(), [this](const auto& w) {
        return drawsText(*w) && platform(w->fore) != platform(backdrop(*w));
    });
    if (!mixed) return;
    back = classic(back);
    for (const auto& w : widgets_) {
        w->fore = classic(w->fore);
        w->back = classic(w->back);
        if (w->hasBox()) w->box().setBackColor(w->back);
    }
}

Color Window::backdrop(const WidgetSpec& w) const {
    for (const WidgetSpec* c = &w; c; c = c->container.empty() ? nullptr : find(c->container))
        if (c->opaque) return c->back;
    return back;
}

Widget* Window::find(std::string_view name) const {
    for (const auto& w : widgets_)
        if (w->name == name) return w.get();
    return nullptr;
}

Widget& Window::operator[](std::string_view name) const {
    if (Widget* w = find(name)) return *w;
    throw std::out_of_range("no widget " + std::string(name) + " in " + this->name);
}

void Window::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    if (listener_) listener_->windowShown(v);
}

Rect Window::absolute(const Widget& w) const {
    Rect r = w.rect;
    for (const Widget* c = w.container.empty() ? nullptr : find(w.container); c;
         c = c->container.empty() ? nullptr : find(c->container)) {
        r.left += c->rect.left;
        r.top += c->rect.top;
    }
    return r;
}

bool Window::showing(const Widget& w) const {
    for (const Widget* c = &w; c; c = c->container.empty() ? nullptr : find(c->container))
        if (!c->visible) return false;
    return true;
}

Widget* Window::hitIn(const std::string& container, int x, int y) const {
    for (bool windowedPass : {true, false}) {
        for (const auto& w : widgets_) {
            if (w->container != container || w->windowed() != windowedPass) continue;
            if (!w->visible || !w->rect.contains(x, y)) continue;
            if (Widget* inner = hitIn(w->name, x - w->rect.left, y - w->rect.top)) return inner;
            return w.get();
        }
    }
    return nullptr;
}

Widget* Window::hitTest(int x, int y) const {
    if (x < 0 || y < 0 || x >= clientWidth || y >= clientHeight) return nullptr;
    return hitIn("", x, y);
}

} // namespace model
