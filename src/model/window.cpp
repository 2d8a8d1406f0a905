#include "model/window.h"
#include <stdexcept>

namespace model {

Window::Window(WindowSpec spec, std::vector<WidgetSpec> widgets) : WindowSpec(std::move(spec)) {
    widgets_.reserve(widgets.size());
    for (auto& s : widgets) widgets_.push_back(std::make_unique<Widget>(std::move(s), *this));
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
