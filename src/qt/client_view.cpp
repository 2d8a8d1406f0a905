#include "qt/client_view.h"
#include "model/picture_box.h"
#include "paint/painter.h"
#include "qt/canvas.h"
#include "qt/look.h"
#include <QAccessible>
#include <QApplication>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace qtui {
namespace {

// A picture box: its background, border and drawing, and the lightweight
// widgets inside it. It takes every click that lands on it.
class PictureBoxView : public QWidget {
public:
    PictureBoxView(const model::Widget& w, QWidget* parent) : QWidget(parent), w_(w) {
        // Qt clears nothing behind an opaque-painting widget, so paintPictureBox has to cover the
        // whole box. Tab focus alone means a click leaves the focus where it was.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Canvas c(&p, *this);
        paint::paintPictureBox(c, w_, hasFocus());
    }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }

private:
    const model::Widget& w_;
};

// The frame: an etched line round its box with the caption set into the top
// edge, and its own lightweight children drawn over it.
class FrameView : public QWidget {
public:
    FrameView(const model::Widget& w, QWidget* parent) : QWidget(parent), w_(w) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Canvas c(&p, *this);
        paint::paintFrame(c, w_);
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }

private:
    const model::Widget& w_;
};

// The platform's icon pointer: a small square within a square, as crisp as
// the other pointers on a display of any density.
QCursor iconCursor() {
    const qreal dpr = qApp->devicePixelRatio();
    // At a ratio of 2 this is 32 by 32 real pixels, still drawn in 16 by 16 units because the
    // ratio is set before painting.
    QPixmap pix(QSize(16, 16) * dpr);
    pix.setDevicePixelRatio(dpr);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.drawRect(QRectF(5.5, 5.5, 5, 5));
    p.end();
    return QCursor(pix, 7, 7);
}

void setColors(QWidget* v, const model::Widget& w) {
    QPalette pal = v->palette();
    if (w.opaque) {
        pal.setColor(QPalette::Window, toQColor(w.window().shown(w.back), pal));
        pal.setColor(QPalette::Button, toQColor(w.window().shown(w.back), pal));
        v->setAutoFillBackground(true);
    }
    if (w.kind == model::Kind::Frame || w.kind == model::Kind::Option) {
        pal.setColor(QPalette::WindowText, toQColor(w.window().shown(w.fore), pal));
        pal.setColor(QPalette::ButtonText, toQColor(w.window().shown(w.fore), pal));
    }
    v->setPalette(pal);
}

} // namespace

ClientView::ClientView(model::Window& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFixedSize(qRound(px(model.clientWidth)), qRound(px(model.clientHeight)));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Real widgets are created bottom first, so each lies above those before it.
    const auto& all = model.widgets();
    // The model lists its topmost widget first, hence the backward walk. A windowed widget inside
    // a container gets no entry, so viewOf gives null for it.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->windowed() && (*it)->container.empty()) views_.insert(it->get(), makeView(**it));
    // Registered last, so views_ is complete before the first change is reported.
    model.setListener(this);
}

ClientView::~ClientView() { model_.setListener(nullptr); }

QWidget* ClientView::makeView(model::Widget& w) {
    QWidget* v = nullptr;
    const QString caption = QString::fromStdString(w.caption);
    switch (w.kind) {
    case model::Kind::Button: {
        auto* b = new QPushButton(caption, this);
        b->setDefault(w.isDefault);
        // The widget is captured by reference and must keep its address as long as the button
        // lives.
        connect(b, &QPushButton::clicked, this, [this, &w] { emit widgetClicked(&w); });
        v = b;
        break;
    }
    case model::Kind::Option: {
        auto* r = new QRadioButton(caption, this);
        r->setChecked(w.selected);
        r->setFocusPolicy(w.selected ? Qt::StrongFocus : Qt::ClickFocus);
        connect(r, &QRadioButton::toggled, this, [this, &w](bool on) {
            // toggled also fires when sync checks the button to match the model; w.selected is
            // already true then, so the change is not echoed back as a click. Buttons going off
            // are ignored.
            if (on && !w.selected) emit widgetClicked(&w);
        });
        v = r;
        break;
    }
    case model::Kind::Frame: v = new FrameView(w, this); break;
    default: v = new PictureBoxView(w, this); break;
    }
    v->setObjectName(QString::fromStdString(w.name));
    v->setAccessibleName(caption.isEmpty() ? v->objectName() : caption);
    if (w.kind != model::Kind::PictureBox) v->setFont(toQFont(w.font, font()));
    setColors(v, w);
    if (w.iconPointer) v->setCursor(iconCursor());
    v->setGeometry(pxRectI(w.rect));
    v->setVisible(w.visible);
    return v;
}

void ClientView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setClipRegion(e->region());
    // This view is opaque-painting too, so the fill must come first and reach every exposed pixel.
    p.fillRect(rect(), toQColor(model_.shown(model_.back), palette()));
    p.setRenderHint(QPainter::Antialiasing);
    // The empty name selects the widgets that lie in no container; FrameView passes its own name
    // for its children.
    paintLightweight(p, model_, "", *this, e->region());
}

void ClientView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPointF pos = e->position();
    // Scaled before rounding, so the fraction of a pixel in the position still counts.
    emit pressedAt(qRound(pos.x() * TwipsPerPixel), qRound(pos.y() * TwipsPerPixel));
}

void ClientView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPointF pos = e->position();
    // Qt sends the release to the widget that took the press, so these values can be negative or
    // beyond the client size.
    emit releasedAt(qRound(pos.x() * TwipsPerPixel), qRound(pos.y() * TwipsPerPixel));
}

void ClientView::keepFocus() {
    // The window's own focus, even while another window is active; the menu bar's is its own.
    const QWidget* had = window()->focusWidget();
    const model::Widget* focused = had ? widgetOf(had) : nullptr;
    if (had && !focused) return;
    if (model::Widget* kept = model_.focusKept(focused); kept && kept != focused)
        if (QWidget* v = viewOf(*kept)) v->setFocus(Qt::OtherFocusReason);
}

void ClientView::repaintLightweight(const model::Widget& w) {
    // A widget inside a container is repainted by the container's own view.
    if (!w.container.empty()) {
        const model::Widget& c = model_[w.container];
        if (QWidget* v = viewOf(c)) v->update(paintedRect(w, *this).toAlignedRect().adjusted(-1, -1, 1, 1));
        return;
    }
    QRectF r = paintedRect(w, *this);
    // Covers both the extent stored at the last change and the new one: if a label's text goes
    // from 80 pixels wide to 30, all 80 are repainted and the old tail disappears. Rounding
    // outward and one more pixel each side take in blurred edges: 10.4 to 50.2 becomes 9 to 52.
    update(r.united(painted_.value(&w, r)).toAlignedRect().adjusted(-1, -1, 1, 1));
    if (w.kind == model::Kind::Label) painted_.insert(&w, r);
}

void ClientView::sync(const model::Widget& w) {
    QWidget* v = viewOf(w);
    if (!v) return;
    v->setVisible(w.visible);
    if (auto* r = qobject_cast<QRadioButton*>(v)) {
        if (r->isChecked() != w.selected) r->setChecked(w.selected);
        // The option group is one tab stop, entered at its selected option; the arrows move within it.
        r->setFocusPolicy(w.selected ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(v)) b->setText(QString::fromStdString(w.caption));
    if (w.hasBox()) {
        // What a panel shows is read out as its description.
        QStringList lines;
        // Only text prints count, in drawing order: "A" followed by "B" is read as "A B".
        for (const model::DrawOp& op : w.box().drawing())
            if (const auto* t = std::get_if<model::TextPrint>(&op)) lines << QString::fromStdString(t->text);
        v->setAccessibleDescription(lines.join(' '));
    }
    v->update();
}

void ClientView::widgetChanged(const model::Widget& w, model::Change what) {
    if (w.windowed()) sync(w);
    else repaintLightweight(w);
    // A painted widget has no QWidget of its own here, so the change of name is announced on the
    // whole view.
    if (what == model::Change::Caption && !w.windowed() && QAccessible::isActive()) {
        QAccessibleEvent e(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
}

} // namespace qtui
