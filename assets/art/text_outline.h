#pragma once
// Turns words into outlines so the pictures never depend on font rendering
// at view time, and refuses fonts that would draw boxes instead of letters.

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// Outline of `text` in the installed font `family`; throws std::runtime_error
// when the family is not installed or lacks one of the characters.
QPainterPath textOutline(const QString& family, QFont::Weight weight, const QString& text);

// `path` scaled and centred in `box`, keeping its proportions except that it
// may be narrowed up to `maxSqueeze` times to fill more of the box's height.
QPainterPath fitInto(const QPainterPath& path, const QRectF& box, qreal maxSqueeze = 1.0);
