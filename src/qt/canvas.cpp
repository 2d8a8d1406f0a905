#include "qt/canvas.h"
#include "paint/painter.h"
#include "qt/look.h"
#include <QFontMetricsF>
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

} // namespace

QColor Canvas::color(model::Color c) const { return toQColor(c, on_.palette()); }

void Canvas::fillRect(const paint::Box& b, model::Color c) { p_->fillRect(toQRectF(b), color(c)); }

void Canvas::fillRoundedRect(const paint::Box& b, double radius, model::Color c) {
    p_->save();
    p_->setRenderHint(QPainter::Antialiasing);
    p_->setPen(Qt::NoPen);
    p_->setBrush(color(c));
    p_->drawRoundedRect(toQRectF(b), radius, radius);
    p_->restore();
}

void Canvas::fillEllipse(const paint::Box& b, model::Color c) {
    p_->save();
    p_->setRenderHint(QPainter::Antialiasing);
    p_->setPen(Qt::NoPen);
    p_->setBrush(color(c));
    p_->drawEllipse(toQRectF(b));
    p_->restore();
}

void Canvas::picture(const std::string& name, const paint::Box& b) {
    p_->drawPixmap(QPointF(b.x, b.y), fitted(name, QSizeF(b.w, b.h), pixelRatio()));
}

void Canvas::pictureNatural(const std::string& name, double x, double y) {
    p_->drawPixmap(QPointF(x, y), qtui::picture(name, pixelRatio()));
}

void Canvas::text(std::string_view text, const model::Font& f, model::Color c, double x, double baseline) {
    p_->setFont(toQFont(f, on_.font()));
    p_->setPen(color(c));
    p_->drawText(QPointF(x, baseline), QString::fromUtf8(text.data(), qsizetype(text.size())));
}

double Canvas::textWidth(std::string_view text, const model::Font& f) {
    return QFontMetricsF(toQFont(f, on_.font()))
        .horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void Canvas::focusFrame(const paint::Box& b) {
    p_->save();
    p_->setPen(QPen(on_.palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p_->setBrush(Qt::NoBrush);
    p_->drawRect(toQRectF(b).adjusted(0.5, 0.5, -0.5, -0.5));
    p_->restore();
}

void Canvas::clip(const paint::Box& b) { p_->setClipRect(toQRectF(b), Qt::IntersectClip); }

double Canvas::pixelRatio() const {
    if (!p_) return on_.devicePixelRatioF();
    // A widget rendered into an image paints through the widget, whose own ratio is
    // the screen's, not the image's.
    const QPaintEngine* engine = p_->paintEngine();
    return (engine && engine->paintDevice() ? engine->paintDevice() : p_->device())->devicePixelRatioF();
}

void paintLightweight(QPainter& p, const model::Window& w, const std::string& container, const QWidget& on,
                      const QRegion& dirty) {
    Canvas c(&p, on);
    if (dirty.isEmpty()) return paint::paintContainer(c, w, container);
    paint::paintContainer(c, w, container, [&](const paint::Box& b) {
        return dirty.intersects(toQRectF(b).toAlignedRect().adjusted(-1, -1, 1, 1));
    });
}

QRectF paintedRect(const model::Widget& w, const QWidget& on) {
    Canvas c(nullptr, on);
    return toQRectF(paint::reach(c, w));
}

} // namespace qtui
