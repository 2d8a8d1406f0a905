#pragma once
#include "model/widget.h"
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QRectF>

namespace qtui {

constexpr double TwipsPerPixel = 15.0;

inline double px(double twips) { return twips / TwipsPerPixel; }
inline QRectF pxRect(const model::Rect& r) { return {px(r.left), px(r.top), px(r.width), px(r.height)}; }
inline QRect pxRectI(const model::Rect& r) {
    return {qRound(px(r.left)), qRound(px(r.top)), qRound(px(r.width)), qRound(px(r.height))};
}

QColor toQColor(const model::Color& c, const QPalette& palette);
// A window's icon by its picture's name, in every size drawn for it.
QIcon sizedIcon(const std::string& picture);
// Sizes in points become pixels at the standard 96 dots per inch, so the layout
// holds whatever the display's own density; Qt's device pixel ratio does the rest.
// A substitute face is sized to draw as large as the face it stands in for.
QFont toQFont(const model::Font& f, const QFont& fallback);

} // namespace qtui
