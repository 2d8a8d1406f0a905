#include "qt/accessibility.h"
#include "model/reading.h"
#include "qt/client_view.h"
#include "qt/dialog_frame.h"
#include "qt/look.h"
#include <QAccessibleWidget>
#include <algorithm>
#include <string>
#include <vector>

namespace qtui {
namespace {

// The roles of the model's reading, as Qt names them.
QAccessible::Role qtRole(model::Role role) {
    switch (role) {
    case model::Role::Graphic: return QAccessible::Graphic;
    case model::Role::ProgressBar: return QAccessible::ProgressBar;
    case model::Role::Grouping: return QAccessible::Grouping;
    case model::Role::Button: return QAccessible::PushButton;
    case model::Role::Option: return QAccessible::RadioButton;
    case model::Role::StaticText: break;
    }
    return QAccessible::StaticText;
}

using model::GridRect;
bool inGrid(const model::Widget& w) { return w.kind == model::Kind::Image && w.window().name == "Form1"; }

// A reader's view of whether a widget can be seen: shown, not hidden where it
// stands by a panel above it, in a window on screen.
bool seen(const ClientView* view, const model::Widget& w) {
    const model::Window& win = w.window();
    return view->isVisible() && win.showing(w) && !win.covered(w);
}

// The lightweight widgets a view paints itself, read as static text, and the
// grid read as one picture that says where the monster is.
class PaintedAccessible : public QAccessibleInterface {
public:
    PaintedAccessible(ClientView* view, const model::Widget* w) : view_(view), w_(w) {}
    bool isValid() const override { return view_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return {};
        return QString::fromStdString(w_ ? model::readingOf(*w_).name : model::gridName(view_->model()));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect r = pxRectI(w_ ? w_->window().absolute(*w_) : GridRect);
        return QRect(view_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return w_ ? QAccessible::StaticText : QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !shown();
        s.readOnly = true;
        return s;
    }
    // Read at all: a label with text, or the grid while a cell of it shows.
    bool shown() const {
        if (w_) return !w_->caption.empty() && seen(view_, *w_);
        for (const auto& c : view_->model().widgets())
            if (inGrid(*c) && seen(view_, *c)) return true;
        return false;
    }
    const model::Widget* widget() const { return w_; }

private:
    ClientView* view_;
    const model::Widget* w_; // none: the grid
};

// Picture boxes and frames, real widgets of ours: the name and role a player
// knows them by, a gauge's level as its value.
class PanelAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    PanelAccessible(QWidget* v, ClientView* view, const model::Widget& w) :
        QAccessibleWidget(v, qtRole(model::readingOf(w).role)), view_(view), w_(w) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        return QString::fromStdString(model::readingOf(w_).name);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (!seen(view_, w_)) s.invisible = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface && role() == QAccessible::ProgressBar)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override { return model::gaugeLevel(w_); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return model::readingOf(w_).maximum; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    ClientView* view_;
    const model::Widget& w_;
};

// A window's client area: what can be seen of it, read top-down and left to
// right, each text once (a shadow under a word is not read again).
class ViewAccessible : public QAccessibleWidget {
public:
    explicit ViewAccessible(ClientView* view) : QAccessibleWidget(view, QAccessible::Client), view_(view) {
        bool grid = false;
        for (const auto& w : view->model().widgets()) {
            // Qt's factory answers first for the plain widgets that show picture
            // boxes and frames: ours take the place of what it made.
            if (QWidget* v = view->viewOf(*w);
                v && (w->kind == model::Kind::PictureBox || w->kind == model::Kind::Frame)) {
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(v)));
                QAccessible::registerAccessibleInterface(new PanelAccessible(v, view, *w));
            }
            const bool cell = inGrid(*w);
            if (cell ? std::exchange(grid, true) : w->kind != model::Kind::Label || insidePanel(*w)) continue;
            painted_.push_back(new PaintedAccessible(view, cell ? nullptr : w.get()));
            QAccessible::registerAccessibleInterface(painted_.back());
        }
    }
    int childCount() const override { return int(read().size()); }
    QAccessibleInterface* child(int i) const override {
        const auto all = read();
        return i >= 0 && i < int(all.size()) ? all[std::size_t(i)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        const auto all = read();
        const auto it = std::find(all.begin(), all.end(), c);
        return it == all.end() ? -1 : int(it - all.begin());
    }

private:
    // A label inside a picture box is part of what the box shows (the logo's words).
    bool insidePanel(const model::Widget& w) const {
        const model::Widget* c = w.container.empty() ? nullptr : view_->model().find(w.container);
        return c && c->kind == model::Kind::PictureBox;
    }
    std::vector<QAccessibleInterface*> read() const {
        struct Item {
            model::Rect at;
            QAccessibleInterface* iface;
            QString name;
        };
        const model::Window& win = view_->model();
        std::vector<Item> items;
        for (const auto& w : win.widgets())
            if (QWidget* v = view_->viewOf(*w); v && seen(view_, *w))
                if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(v))
                    items.push_back({win.absolute(*w), i, i->text(QAccessible::Name)});
        for (auto* p : painted_)
            if (p->shown())
                items.push_back({p->widget() ? win.absolute(*p->widget()) : GridRect, p, p->text(QAccessible::Name)});
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return a.at.top != b.at.top ? a.at.top < b.at.top : a.at.left < b.at.left;
        });
        std::vector<QAccessibleInterface*> out;
        for (std::size_t k = 0; k < items.size(); ++k) {
            const bool shadow = std::any_of(items.begin(), items.begin() + std::ptrdiff_t(k), [&](const Item& e) {
                return e.name == items[k].name && std::abs(e.at.left - items[k].at.left) < 120 &&
                       std::abs(e.at.top - items[k].at.top) < 120;
            });
            if (!shadow) out.push_back(items[k].iface);
        }
        return out;
    }
    ClientView* view_;
    std::vector<PaintedAccessible*> painted_; // owned by Qt's registry
};

// The small windows: dialogs, named by their caption or, without one, by
// their heading.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(DialogFrame* frame) : QAccessibleWidget(frame, QAccessible::Dialog), frame_(frame) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        return QString::fromStdString(model::dialogName(frame_->view().model()));
    }

private:
    DialogFrame* frame_;
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("qtui::ClientView"))
        if (auto* view = qobject_cast<ClientView*>(object)) return new ViewAccessible(view);
    if (className == QLatin1String("qtui::DialogFrame"))
        if (auto* frame = qobject_cast<DialogFrame*>(object)) return new DialogAccessible(frame);
    return nullptr;
}

} // namespace

void installAccessibility() { QAccessible::installFactory(factory); }

} // namespace qtui
