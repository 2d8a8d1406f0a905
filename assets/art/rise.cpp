/*
 * Builds the clip and the shading that make a body seem to stand in an elliptical hole; both must
 * be given the same opening.
 */
#include "rise.h"
#include <QLinearGradient>
#include <QPainter>

QPainterPath riseFrom(const QRectF& opening) {
    QPainterPath above;
    // The cut lies at the ellipse's widest height, so the two shapes join without a step.
    above.addRect(QRectF(QPointF(-1e4, -1e4), QPointF(1e4, opening.center().y())));
    QPainterPath inside;
    inside.addEllipse(opening);
    return above.united(inside);
}

void shadeInHole(QPainter& p, const QPainterPath& body, const QRectF& opening) {
    QLinearGradient dark(0, opening.top(), 0, opening.bottom());
    dark.setColorAt(0, QColor(0, 0, 0, 0));
    dark.setColorAt(1, QColor(0, 0, 0, 190));
    QPainterPath inside;
    inside.addEllipse(opening);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawPath(inside.intersected(body));
    p.restore();
}
