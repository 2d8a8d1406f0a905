/*
 * Paints the empty hole, the rising monster and the struck monster in layers, back to front, in 64
 * x 64 units. Each public function starts from the same grass and hole; the monster pictures then
 * add a body cut off by the opening, a face and, when struck, a burst with a word. Later layers
 * cover earlier ones, so the call order is part of the picture. Painting helpers may leave pen and
 * brush changed, so each sets its own.
 */
#include "hole_scene.h"
#include "palette.h"
#include "rise.h"
#include "text_outline.h"
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// The hole sits low so the monster has room to rise above it.
const QRectF rimOuter(6, 31, 52, 23);
// Inside the rim this leaves 4 units of dirt at the top and 6 at the sides and bottom. paintBody
// clips and shades with the same rectangle, so the monster comes out of exactly the hole that was
// drawn.
const QRectF opening(12, 35, 40, 13);

void paintGrass(QPainter& p) {
    p.fillRect(QRectF(0, 0, 64, 64), art::grass);
    // A few tufts, all well inside the edges so the border stays pure grass.
    const std::array<QPointF, 6> tufts{{{10, 12}, {53, 9}, {45, 24}, {8, 27}, {16, 60}, {54, 59}}};
    for (std::size_t i = 0; i < tufts.size(); ++i) {
        const QPointF at = tufts[i];
        p.setPen(QPen(i % 2 ? art::grassLight : art::grassDark, 0.9, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath blades;
        // Each blade starts again at the root, so one path holds three strokes. The control point
        // leans a fifth as far as the tip: from (10, 12) with lean -2.5 it is (9.5, 9) and the tip
        // (7.5, 7).
        for (const qreal lean : {-2.5, 0.5, 3.0}) {
            blades.moveTo(at);
            blades.quadTo(at + QPointF(lean * 0.2, -3), at + QPointF(lean, -5));
        }
        p.drawPath(blades);
    }
}

void paintHoleOnly(QPainter& p) {
    // Shadow on the grass, then the dirt mound, lit from above.
    p.setPen(Qt::NoPen);
    p.setBrush(art::grassShadow);
    p.drawEllipse(rimOuter.translated(0, 2.5).adjusted(-1, 0, 1, 0));
    QLinearGradient dirt(0, rimOuter.top(), 0, rimOuter.bottom());
    dirt.setColorAt(0, art::rimLight);
    dirt.setColorAt(0.55, art::rim);
    dirt.setColorAt(1, art::rimDark);
    p.setBrush(dirt);
    p.setPen(QPen(art::rimEdge, 1));
    p.drawEllipse(rimOuter);
    // The far inner wall shows as dirt fading into the dark.
    QLinearGradient wall(0, opening.top(), 0, opening.center().y() + 1);
    wall.setColorAt(0, art::wall);
    wall.setColorAt(1, Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(wall);
    p.drawEllipse(opening);
    p.setBrush(Qt::black);
    // Lowering the top by 3.5 while the bottom stays at y 48 leaves the wall showing as a crescent
    // along the far edge.
    p.drawEllipse(opening.adjusted(2, 3.5, -2, 0));
}

// The sides run down to y 50, past the opening's bottom at 48, so the clip in paintBody hides the
// flat lower edge. A larger top shortens the sides and sinks the monster.
QPainterPath body(qreal top) {
    QPainterPath b;
    b.moveTo(15, 50);
    b.lineTo(15, top + 17);
    b.cubicTo(15, top + 4, 22, top, 32, top);
    b.cubicTo(42, top, 49, top + 4, 49, top + 17);
    b.lineTo(49, 50);
    b.closeSubpath();
    return b;
}

void paintBody(QPainter& p, qreal top) {
    // Saving here keeps the clip from reaching the layers painted afterwards.
    p.save();
    p.setClipPath(riseFrom(opening));
    // Horns first so the head overlaps their roots.
    p.setPen(QPen(art::monsterEdge, 1));
    p.setBrush(art::horn);
    for (const int side : {-1, 1}) {
        QPainterPath horn;
        horn.moveTo(32 + side * 9, top + 3);
        horn.quadTo(32 + side * 15, top - 1, 32 + side * 15, top - 5);
        horn.quadTo(32 + side * 17, top + 2, 32 + side * 14.5, top + 6);
        horn.closeSubpath();
        p.drawPath(horn);
    }
    QRadialGradient skin(QPointF(28, top + 8), 30);
    skin.setColorAt(0, art::monsterLight);
    skin.setColorAt(0.6, art::monster);
    skin.setColorAt(1, art::monsterDark);
    p.setBrush(skin);
    p.drawPath(body(top));
    p.restore();
    // Shading follows the skin it darkens and precedes the face, which the callers draw at full
    // brightness.
    shadeInHole(p, body(top), opening);
}

void paintEye(QPainter& p, QPointF at, bool lookLeft) {
    p.setPen(QPen(art::monsterEdge, 0.9));
    p.setBrush(art::eye);
    p.drawEllipse(at, 4.6, 5.2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(at + QPointF(lookLeft ? -0.6 : 0.6, 0.8), 1.9, 2.3);
    p.setBrush(Qt::white);
    p.drawEllipse(at + QPointF(-1.6, -2.0), 1.1, 1.1);
}

void paintRisingMonster(QPainter& p) {
    // The face below has fixed coordinates that fit this height, so changing top means moving
    // brows, eyes and mouth too.
    const qreal top = 8;
    paintBody(p, top);
    // Frowning brows make the face read as a monster, not a blob.
    p.setPen(QPen(art::monsterEdge, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 15), QPointF(28, 18));
    p.drawLine(QPointF(44, 15), QPointF(36, 18));
    paintEye(p, QPointF(25, 23), false);
    paintEye(p, QPointF(39, 23), true);

    QPainterPath mouth;
    mouth.moveTo(23, 32);
    mouth.quadTo(32, 35, 41, 32);
    mouth.quadTo(39, 40, 32, 40);
    mouth.quadTo(25, 40, 23, 32);
    p.setPen(QPen(art::monsterEdge, 0.9));
    p.setBrush(art::mouth);
    p.drawPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const qreal x : {26.5, 37.5}) {
        QPainterPath fang;
        fang.moveTo(x - 1.6, 33.2);
        fang.lineTo(x + 1.6, 33.4);
        fang.lineTo(x, 36.6);
        fang.closeSubpath();
        p.drawPath(fang);
    }
    // The tongue hangs out over the chin.
    QPainterPath tongue;
    tongue.moveTo(28, 37);
    tongue.cubicTo(27.5, 44, 29, 46, 32, 46);
    tongue.cubicTo(35, 46, 36.5, 44, 36, 37);
    tongue.closeSubpath();
    p.setPen(QPen(art::tongueDark, 0.8));
    p.setBrush(art::tongue);
    p.drawPath(tongue);
    p.drawLine(QPointF(32, 39), QPointF(32, 43.5));
}

// Places 28 corners around an ellipse, starting straight up and turning pi / 14 each time; even
// corners take a spike's reach, odd ones inner. For the outer burst at (32, 18) the first is (32,
// 3) and the eighth, at angle 0, has x = 32 + 27.5 * 0.76 = 52.9. Keep inner below 0.78, the
// shortest reach, or that spike becomes a dent.
QPainterPath starburst(QPointF centre, qreal rx, qreal ry, qreal inner) {
    // Uneven spikes look hand-drawn; fixed so every run draws the same burst.
    const std::array<qreal, 14> reach{1.0, 0.82, 0.97, 0.78, 1.0, 0.86, 0.93, 1.0, 0.8, 0.95, 0.84, 1.0, 0.79, 0.92};
    QPainterPath star;
    const std::size_t n = reach.size();
    for (std::size_t i = 0; i < 2 * n; ++i) {
        const qreal a = std::numbers::pi * qreal(i) / qreal(n) - std::numbers::pi / 2;
        const qreal r = i % 2 ? inner : reach[i / 2];
        const QPointF pt(centre.x() + rx * r * std::cos(a), centre.y() + ry * r * std::sin(a));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

void paintDazedFace(QPainter& p) {
    // Knocked halfway back down: squeezed eyes, tongue lolling sideways.
    p.setPen(QPen(art::eye, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The open chevrons point at each other, and their places suit the head top of 20 used by
    // paintStruck.
    p.drawPolyline(QPolygonF({{21, 30}, {27, 33}, {21, 36}}));
    p.drawPolyline(QPolygonF({{43, 30}, {37, 33}, {43, 36}}));
    p.setPen(QPen(art::monsterEdge, 0.9));
    p.setBrush(art::mouth);
    p.drawEllipse(QPointF(32, 40), 5, 3);
    QPainterPath tongue;
    tongue.moveTo(31, 41);
    tongue.cubicTo(33, 47, 38, 47, 39, 43);
    tongue.cubicTo(39, 41, 36, 40, 35, 40);
    tongue.closeSubpath();
    p.setPen(QPen(art::tongueDark, 0.8));
    p.setBrush(art::tongue);
    p.drawPath(tongue);
}

void paintBang(QPainter& p) {
    p.setPen(QPen(art::burstEdge, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.setBrush(art::burstOuter);
    p.drawPath(starburst(QPointF(32, 18), 27.5, 15, 0.76));
    p.setPen(Qt::NoPen);
    p.setBrush(art::burstInner);
    p.drawPath(starburst(QPointF(32, 18), 19, 10, 0.7));
    // The sound word: pink with a dark outline so it reads on yellow.
    const QPainterPath word =
        fitInto(textOutline(QStringLiteral("RocknRoll One"), QFont::Normal, QStringLiteral("バシッ")),
                QRectF(11, 10.5, 42, 15), 1.2);
    // Strokes are centred on the outline: this one reaches 0.7 outwards and the pink one over it
    // 0.25, leaving about 0.45 of dark border.
    p.setPen(QPen(art::wordEdge, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(word);
    // A thin pink stroke as well keeps the strokes fat enough to read at 64 px.
    p.setPen(QPen(art::word, 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(art::word);
    p.drawPath(word);
}

} // namespace

void paintHole(QPainter& p) {
    paintGrass(p);
    paintHoleOnly(p);
}

void paintMonster(QPainter& p) {
    paintHole(p);
    paintRisingMonster(p);
}

void paintStruck(QPainter& p) {
    paintHole(p);
    paintBody(p, 20);
    paintDazedFace(p);
    // Painted last to cover the top of the head. If textOutline refuses the font, this throws with
    // the burst drawn but no word.
    paintBang(p);
}
