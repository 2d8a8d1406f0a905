#pragma once
// Drawing something that rises out of a hole.

#include <QPainterPath>
#include <QRectF>

class QPainter;

// Everything above the opening's middle, plus the opening itself: a body
// clipped to this seems to come up out of the ground.
QPainterPath riseFrom(const QRectF& opening);

// Darkens the part of `body` inside the opening, deeper towards the bottom,
// so it reads as going down into the hole rather than standing in front of it.
void shadeInHole(QPainter& p, const QPainterPath& body, const QRectF& opening);
