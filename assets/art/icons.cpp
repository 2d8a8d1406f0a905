#include "icons.h"
#include "palette.h"
#include "rise.h"
#include "text_outline.h"
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

const QString titleFont = QStringLiteral("DejaVu Sans");

// Returns the black opening, for clipping what rises out of it.
QRectF paintDarkHole(QPainter& p, const QRectF& rim) {
    const qreal t = rim.height() * 0.2;
    const QRectF opening = rim.adjusted(t * 1.6, t, -t * 1.6, -t);
    p.setPen(Qt::NoPen);
    p.setBrush(art::rim);
    p.drawEllipse(rim);
    p.setBrush(Qt::black);
    p.drawEllipse(opening);
    return opening;
}

} // namespace

void paintTitleIcon(QPainter& p, int size) {
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 0, s, s), art::grass);

    // Whole pixels for the band and the text boxes so their edges stay sharp
    // at every size; the smallest icons give the text every pixel they can.
    const qreal margin = std::max(1.0, std::round(s * 0.06));
    const QRectF band(margin, std::round(s * 0.08), s - 2 * margin, std::round(s * (size == 32 ? 0.44 : 0.5)));
    const qreal edge = std::max(1.0, std::round(s / 32));
    p.setBrush(art::bandEdge);
    p.drawRect(band);
    p.setBrush(art::band);
    p.drawRect(band.adjusted(edge, edge, -edge, -edge));

    const qreal padX = edge + std::max(1.0, std::round(s / 24));
    const qreal padY = edge + std::floor(s / 32);
    const QRectF inside = band.adjusted(padX, padY, -padX, -padY);
    p.setBrush(art::title);
    // Below 32 px smoothing only blurs letters a few pixels tall.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, size >= 32);
    p.drawPath(fitInto(textOutline(titleFont, QFont::Bold, QStringLiteral("GK")), inside, 1.3));
    p.restore();

    const qreal below = band.bottom() + s * 0.06;
    const qreal holeHeight = std::min(s * 0.3, s - margin - below);
    paintDarkHole(p, QRectF(s * 0.16, below + (s - margin - below - holeHeight) / 2, s * 0.68, holeHeight));
}

namespace {

// Below 32 px the features grow and the small details go, so the eyes and
// the mouth stay apart at a few pixels each.
void paintFace(QPainter& p, bool small) {
    const qreal edge = small ? 2.5 : 1.5;
    p.fillRect(QRectF(0, 0, 64, 64), art::grass);
    const QRectF opening = paintDarkHole(p, QRectF(2, 44, 60, 18));

    p.save();
    p.setClipPath(riseFrom(opening));
    QPainterPath head;
    head.moveTo(14, 60);
    head.lineTo(14, 26);
    head.cubicTo(14, 10, 21, 4, 32, 4);
    head.cubicTo(43, 4, 50, 10, 50, 26);
    head.lineTo(50, 60);
    head.closeSubpath();
    QRadialGradient skin(QPointF(27, 14), 40);
    skin.setColorAt(0, art::monsterLight);
    skin.setColorAt(0.55, art::monster);
    skin.setColorAt(1, art::monsterDark);
    p.setPen(QPen(art::monsterEdge, edge));
    p.setBrush(skin);
    p.drawPath(head);
    p.restore();
    shadeInHole(p, head, opening);

    for (const qreal x : {small ? 22.5 : 23.5, small ? 41.5 : 40.5}) {
        p.setPen(QPen(art::monsterEdge, edge));
        p.setBrush(art::eye);
        p.drawEllipse(QPointF(x, 21), small ? 8 : 6.5, small ? 8.5 : 7);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(x + (x < 32 ? 1 : -1), 22), small ? 4 : 2.8, small ? 4.5 : 3.2);
        if (small) continue;
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x - 2.5, 18), 1.6, 1.6);
    }
    // A wide open mouth, red with a darker throat.
    QPainterPath mouth;
    mouth.moveTo(19, 33);
    mouth.quadTo(32, 37, 45, 33);
    mouth.quadTo(43, 48, 32, 48);
    mouth.quadTo(21, 48, 19, 33);
    p.setPen(QPen(art::monsterEdge, edge));
    p.setBrush(art::mouthOpen);
    p.drawPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(art::mouth);
    p.drawEllipse(QPointF(32, 41.5), 7, 4);
    if (small) return;
    p.setBrush(Qt::white);
    for (const qreal x : {24.0, 40.0}) {
        QPainterPath fang;
        fang.moveTo(x - 2.3, 34.4);
        fang.lineTo(x + 2.3, 35.0);
        fang.lineTo(x, 39.5);
        fang.closeSubpath();
        p.drawPath(fang);
    }
}

} // namespace

void paintFaceIcon(QPainter& p) { paintFace(p, false); }

void paintDesktopIcon(QPainter& p, int size) {
    // The face, as the high-score window shows it, on a tile with round corners.
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0, 0, 64, 64), 9, 9);
    p.setClipPath(tile);
    paintFace(p, size < 32);
}
