#include "qt/accessibility.h"
#include "qt/client_view.h"
#include "qt/look.h"
#include <QAccessibleWidget>
#include <vector>

namespace qtui {
namespace {

class CaptionAccessible : public QAccessibleInterface {
public:
    CaptionAccessible(ClientView* view, const model::Widget& w) : view_(view), w_(w) {}
    bool isValid() const override { return view_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QString::fromStdString(w_.caption) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect r = pxRectI(w_.window().absolute(w_));
        return QRect(view_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !w_.window().showing(w_);
        s.readOnly = true;
        return s;
    }

private:
    ClientView* view_;
    const model::Widget& w_;
};

class ViewAccessible : public QAccessibleWidget {
public:
    explicit ViewAccessible(ClientView* view) : QAccessibleWidget(view, QAccessible::Client) {
        for (const auto& w : view->model().widgets()) {
            if (w->kind != model::Kind::Label || !w->container.empty()) continue;
            auto* iface = new CaptionAccessible(view, *w);
            QAccessible::registerAccessibleInterface(iface);
            captions_.push_back(iface);
        }
    }
    int childCount() const override { return QAccessibleWidget::childCount() + int(captions_.size()); }
    QAccessibleInterface* child(int i) const override {
        const int real = QAccessibleWidget::childCount();
        if (i < real) return QAccessibleWidget::child(i);
        return i - real < int(captions_.size()) ? captions_[i - real] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (std::size_t k = 0; k < captions_.size(); ++k)
            if (captions_[k] == c) return QAccessibleWidget::childCount() + int(k);
        return QAccessibleWidget::indexOfChild(c);
    }

private:
    std::vector<QAccessibleInterface*> captions_; // owned by Qt's registry
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("qtui::ClientView"))
        if (auto* view = qobject_cast<ClientView*>(object)) return new ViewAccessible(view);
    return nullptr;
}

} // namespace

void installAccessibility() { QAccessible::installFactory(factory); }

} // namespace qtui
