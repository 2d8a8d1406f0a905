/*
 * Answers where a window's widgets stand, which of them show, what a click hits and where the
 * keyboard goes, all from one flat list in stacking order. Containers are linked by name: place,
 * visibility and backdrop climb from a widget through find() until a container is empty or
 * unknown, while hit testing goes down by the same names. The focus methods start from the stops
 * in the rules and pass over those that are hidden or covered. Of these answers only the choice of
 * classic colours is stored; the others are worked out at each call, so they follow the widgets as
 * they change.
 */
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
    // Runs once the list is full, because backdrop() looks containers up by name. A label in fixed
    // black on a ButtonFace backdrop gives false != true, and that one text switches the whole
    // window.
    const bool mixed = std::any_of(widgets_.begin(), widgets_.end(), [this](const auto& w) {
        return drawsText(*w) && platform(w->fore) != platform(backdrop(*w));
    });
    classic_ = mixed;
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
    // Plain `name` is the parameter here and hides the window's own.
    throw std::out_of_range("no widget " + std::string(name) + " in " + this->name);
}

// Shown again while it shows, a window comes to the front with the focus.
void Window::setVisible(bool v) {
    if (visible_ == v && !v) return;
    visible_ = v;
    if (v) ++showings_;
    // Told last, so that a listener asking visible() or showings() gets the new state.
    if (listener_) listener_->windowShown(v);
}

Rect Window::absolute(const Widget& w) const {
    Rect r = w.rect;
    // Starts at the container, since r already holds the widget's own place: left 100 inside a
    // container at 1500 gives 1600.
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
            // x and y count from the container's corner, so the children are asked with this
            // widget's corner taken off: 1600 over a widget at 1500 becomes 100. A child is
            // reached only where its container is hit too.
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

namespace {
bool holds(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}
// Whether a widget hides what lies under it: the windowed ones and the opaque lightweight ones.
bool hides(const Widget& w) { return w.windowed() || w.opaque || w.kind == Kind::Image; }
} // namespace

bool Window::covered(const Widget& w) const {
    // What shows of it: its box within the client area.
    Rect box = absolute(w);
    // With a client width of 3000, a box at 2900 that is 300 wide counts as 100 wide, so a panel
    // ending at the client's edge can still hold it.
    box.width = std::min(box.left + box.width, clientWidth) - box.left;
    box.height = std::min(box.top + box.height, clientHeight) - box.top;
    // At each level, from the widget to its outermost container, the siblings
    // above: windowed widgets lie above every lightweight one, and within each
    // kind the list runs top first.
    for (const Widget* self = &w; self; self = self->container.empty() ? nullptr : find(self->container)) {
        bool above = true;
        for (const auto& other : widgets_) {
            if (other.get() == self) above = false;
            if (other->container != self->container || other.get() == self) continue;
            // `above` holds until the loop meets self. A windowed widget is hidden only by
            // windowed siblings listed before it, a lightweight one by windowed siblings anywhere
            // in the list as well.
            const bool higher = self->windowed() ? other->windowed() && above : other->windowed() || above;
            // One sibling has to hold the whole box; two that hide half each do not count.
            if (higher && hides(*other) && showing(*other) && holds(absolute(*other), box)) return true;
        }
    }
    return false;
}

// Each stop: one widget, or the options of a group.
std::vector<std::vector<Widget*>> Window::tabStops() const {
    std::vector<std::vector<Widget*>> stops;
    for (const std::string& name : rules.tabOrder) {
        Widget& w = (*this)[name];
        // Option, option, button, option makes three stops: the first two options share one, and
        // the button parts the last from them. A name that is no widget has already thrown above.
        if (w.kind == Kind::Option && !stops.empty() && stops.back().front()->kind == Kind::Option)
            stops.back().push_back(&w);
        else stops.push_back({&w});
    }
    return stops;
}

// The widget of a stop that takes the focus: a group's selected option, else its first one that can.
Widget* Window::stopWidget(const std::vector<Widget*>& stop) const {
    for (Widget* w : stop)
        if (w->selected && takesFocus(*w)) return w;
    for (Widget* w : stop)
        if (takesFocus(*w)) return w;
    return nullptr;
}

Widget* Window::nextFocus(const Widget* from, bool back) const {
    const auto stops = tabStops();
    const int n = int(stops.size());
    // Just outside the list, so that without a known `from` the first step lands on stop 0, or on
    // n - 1 going back.
    int at = back ? n : -1;
    for (int i = 0; i < n; ++i)
        if (std::find(stops[i].begin(), stops[i].end(), from) != stops[i].end()) at = i;
    // The second % n lifts a negative remainder: with three stops, back from stop 0 gives -1, then
    // 2. The n-th step returns to the stop of `from`, so its own widget can be the answer when no
    // other stop takes the focus.
    for (int step = 1; step <= n; ++step)
        if (Widget* w = stopWidget(stops[std::size_t((((at + (back ? -step : step)) % n) + n) % n)])) return w;
    return nullptr;
}

Widget* Window::focusKept(const Widget* focused) const {
    // The lookup by name turns the const pointer into one the caller may change.
    if (focused && takesFocus(*focused)) return find(focused->name);
    if (rules.restingFocus.empty()) return nextFocus(focused, false);
    Widget* rest = find(rules.restingFocus);
    return rest && takesFocus(*rest) ? rest : nullptr;
}

Widget* Window::defaultButton() const {
    for (const auto& w : widgets_)
        if (w->kind == Kind::Button && w->isDefault) return w.get();
    return nullptr;
}

Widget* Window::cancelButton() const {
    for (const auto& w : widgets_)
        if (w->kind == Kind::Button && w->isCancel) return w.get();
    return nullptr;
}

Widget* Window::optionAfter(const Widget& option, int keyCode) const {
    auto in = [keyCode](const std::vector<int>& keys) {
        return std::find(keys.begin(), keys.end(), keyCode) != keys.end();
    };
    const int step = in(rules.previousOption) ? -1 : in(rules.nextOption) ? 1 : 0;
    if (step == 0) return nullptr;
    for (const auto& stop : tabStops()) {
        const auto it = std::find(stop.begin(), stop.end(), &option);
        if (it == stop.end()) continue;
        const int n = int(stop.size()), at = int(it - stop.begin());
        // k stays below n, so the option itself is not returned and a group of one gives none.
        // From the last of three, the next is 3 % 3 = 0, the first; hidden options are stepped
        // over.
        for (int k = 1; k < n; ++k) {
            Widget* w = stop[std::size_t(((at + step * k) % n + n) % n)];
            if (showing(*w)) return w;
        }
    }
    return nullptr;
}

} // namespace model
