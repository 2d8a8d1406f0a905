/*
 * Turns text into a vector path and scales such a path into a box; textOutline throws rather than
 * return an empty path, because fitInto divides by the path's width and height.
 */
#include "text_outline.h"
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTransform>
#include <stdexcept>

QPainterPath textOutline(const QString& family, QFont::Weight weight, const QString& text) {
    if (!QFontDatabase::families().contains(family))
        throw std::runtime_error("font not installed: " + family.toStdString());
    QFont font(family);
    // The size only sets the working scale, since fitInto rescales the result.
    font.setPixelSize(100);
    font.setWeight(weight);
    // A missing glyph must be an error here, not a silent fallback font.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::ForceOutline));
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    for (const char32_t ch : text.toUcs4()) {
        if (!metrics.inFontUcs4(ch))
            throw std::runtime_error("font " + family.toStdString() + " lacks U+" +
                                     QString::number(uint(ch), 16).toUpper().toStdString());
    }
    QPainterPath path;
    path.addText(0, 0, font, text);
    if (path.isEmpty()) throw std::runtime_error("font " + family.toStdString() + " gave no outline");
    return path;
}

QPainterPath fitInto(const QPainterPath& path, const QRectF& box, qreal maxSqueeze) {
    const QRectF from = path.boundingRect();
    // A 400 x 100 path in a 42 x 15 box with maxSqueeze 1.2 gets sy = min(0.15, 0.126) = 0.126 and
    // sx = 0.105, so it fills 42 x 12.6.
    const qreal sy = std::min(box.height() / from.height(), box.width() / from.width() * maxSqueeze);
    const qreal sx = std::min(box.width() / from.width(), sy);
    QTransform t;
    // The transform applies these in reverse: centre on the origin, scale, then move to the box.
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, sy);
    t.translate(-from.center().x(), -from.center().y());
    return t.map(path);
}
