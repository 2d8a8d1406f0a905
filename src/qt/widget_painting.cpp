#include "qt/widget_painting.h"
#include "model/face_metrics.h"
#include "model/picture_box.h"
#include "qt/label_text.h"
#include "qt/look.h"
#include <QHash>
#include <QPaintEngine>
#include <QPixmap>

namespace qtui {
namespace {

// The grid pictures come in 1x and 2x drawings; each display takes the one that fits.
const QPixmap& picture(const std::string& name, qreal dpr) {
    static QHash<QString, QPixmap> cache;
    const QString base = ":/assets/" + QString::fromStdString(name);
    const QString key = dpr > 1.5 ? base + "@2x.png" : base + ".png";
    auto it = cache.find(key);
    if (it == cache.end()) {
        // Read as the PNG it is: asked to guess, Qt would first load every image
        // plugin to let each look at the file.
        QPixmap pix(key, "png");
        if (pix.isNull()) pix.load(base + ".png", "png");
        it = cache.insert(key, pix);
    }
    return *it;
}

// The density of what is painted on: a widget rendered into an image paints through
// the widget, whose own ratio is the screen's, not the image's.
qreal density(QPainter& p) {
    const QPaintEngine* engine = p.paintEngine();
    return (engine && engine->paintDevice() ? engine->paintDevice() : p.device())->devicePixelRatioF();
}

// A picture stretched once to the size it is shown at, so painting it is a copy.
const QPixmap& fitted(const std::string& name, QSizeF size, qreal dpr) {
    static QHash<QString, QPixmap> cache;
    const QString key =
        QString("%1@%2x%3@%4").arg(QString::fromStdString(name)).arg(size.width()).arg(size.height()).arg(dpr);
    auto it = cache.find(key);
    if (it == cache.end()) {
        // Stretched once by the painter: the same at 1x; at 2x other rows are doubled.
        QPixmap pix((size * dpr).toSize());
        pix.setDevicePixelRatio(dpr);
        pix.fill(Qt::transparent);
        QPainter q(&pix);
        q.setRenderHint(QPainter::Antialiasing);
        q.drawPixmap(QRectF(QPointF(), size), picture(name, dpr), QRectF());
        q.end();
        it = cache.insert(key, pix);
    }
    return *it;
}

// A label paints within its box, as the layout assumes; its lines are set so
// that the text fits there whichever face draws it.
void paintLabel(QPainter& p, const model::Widget& w, const QWidget& on) {
    const LabelText& text = laidOut(w, on.font());
    if (w.opaque) p.fillRect(text.box(), toQColor(w.window().shown(w.back), on.palette()));
    if (w.caption.empty()) return;
    p.save();
    p.setClipRect(text.box(), Qt::IntersectClip);
    p.setPen(toQColor(w.window().shown(w.fore), on.palette()));
    text.draw(p);
    p.restore();
}

void paintShape(QPainter& p, const model::Widget& w, const QWidget& on) {
    QRectF r = pxRect(w.rect);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(w.window().shown(w.back), on.palette()));
    switch (w.shape) {
    case model::ShapeKind::Rectangle: p.drawRect(r); break;
    case model::ShapeKind::RoundedRectangle: {
        const qreal radius = std::min(r.width(), r.height()) / 4;
        p.drawRoundedRect(r, radius, radius);
        break;
    }
    case model::ShapeKind::Circle: {
        // A circle takes the smaller side as its diameter, centred in its box.
        const qreal d = std::min(r.width(), r.height());
        p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
        break;
    }
    }
}

void paintSunkenBorder(QPainter& p, const QRectF& r, qreal unit) {
    auto edge = [&](qreal inset, QColor topLeft, QColor bottomRight) {
        const QRectF e = r.adjusted(inset, inset, -inset, -inset);
        p.fillRect(QRectF(e.left(), e.top(), e.width(), unit), topLeft);
        p.fillRect(QRectF(e.left(), e.top(), unit, e.height()), topLeft);
        p.fillRect(QRectF(e.left(), e.bottom() - unit, e.width(), unit), bottomRight);
        p.fillRect(QRectF(e.right() - unit, e.top(), unit, e.height()), bottomRight);
    };
    edge(0, QColor(128, 128, 128), QColor(255, 255, 255));
    edge(unit, QColor(64, 64, 64), QColor(212, 208, 200));
}

} // namespace

QRectF paintedRect(const model::Widget& w, const QWidget& on) {
    return w.kind == model::Kind::Label ? laidOut(w, on.font()).box() : pxRect(w.rect);
}

void paintLightweight(QPainter& p, const model::Window& win, const std::string& container, const QWidget& on,
                      const QRegion& dirty) {
    const auto& all = win.widgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const model::Widget& w = **it;
        if (w.container != container || w.windowed() || !w.visible) continue;
        // Laying out text and scaling pictures costs far more than clipping saves.
        if (!dirty.isEmpty() && !dirty.intersects(paintedRect(w, on).toAlignedRect().adjusted(-1, -1, 1, 1))) continue;
        switch (w.kind) {
        case model::Kind::Label: paintLabel(p, w, on); break;
        case model::Kind::Shape: paintShape(p, w, on); break;
        case model::Kind::Image: {
            const QRectF r = pxRect(w.rect);
            p.drawPixmap(r.topLeft(), fitted(w.picture, r.size(), density(p)));
            break;
        }
        default: break;
        }
    }
}

void paintPictureBox(QPainter& p, const model::Widget& w, const QWidget& on) {
    const model::PictureBox& box = w.box();
    const QRectF outer(0, 0, px(w.rect.width), px(w.rect.height));
    p.fillRect(outer, toQColor(w.window().shown(box.background()), on.palette()));
    const qreal unit = 1.0; // one logical pixel of border
    QRectF inner = outer;
    if (w.sunken) {
        paintSunkenBorder(p, outer, unit);
        inner = outer.adjusted(2 * unit, 2 * unit, -2 * unit, -2 * unit);
    }
    if (!w.picture.empty()) p.drawPixmap(QPointF(inner.topLeft()), picture(w.picture, density(p)));
    p.save();
    p.setClipRect(inner);
    const qreal sx = box.scaleWidth() > 0 ? inner.width() / box.scaleWidth() : 1 / TwipsPerPixel;
    const qreal sy = box.scaleHeight() > 0 ? inner.height() / box.scaleHeight() : 1 / TwipsPerPixel;
    // Edges are included: a box reaches one device pixel past its far corner.
    const qreal dot = 1 / density(p);
    for (const model::DrawOp& op : box.drawing()) {
        if (const auto* b = std::get_if<model::FilledBox>(&op)) {
            p.fillRect(QRectF(inner.left() + b->x1 * sx, inner.top() + b->y1 * sy, (b->x2 - b->x1) * sx + dot,
                              (b->y2 - b->y1) * sy + dot),
                       toQColor(w.window().shown(b->color), on.palette()));
        } else if (const auto* t = std::get_if<model::TextPrint>(&op)) {
            const QFont font = toQFont(t->font, on.font());
            p.setFont(font);
            p.setPen(toQColor(w.window().shown(t->color), on.palette()));
            // The baseline lies where the named face puts it below the current point.
            p.drawText(QPointF(inner.left() + px(t->x), inner.top() + px(t->y + model::baselineBelowTop(t->font))),
                       QString::fromStdString(t->text));
        }
    }
    p.restore();
    p.save();
    p.translate(inner.topLeft());
    paintLightweight(p, w.window(), w.name, on);
    p.restore();
}

} // namespace qtui
