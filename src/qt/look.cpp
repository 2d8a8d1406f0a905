/*
 * Turns the model's colours, picture names and fonts into Qt's types, taking system colours from
 * the given palette and an empty face name from the fallback font.
 */
#include "qt/look.h"
#include "model/face_metrics.h"
#include "qt/fonts.h"

namespace qtui {

QColor toQColor(const model::Color& c, const QPalette& palette) {
    switch (c.sys) {
    case model::SysColor::ButtonFace: return palette.color(QPalette::Button);
    case model::SysColor::ButtonText: return palette.color(QPalette::ButtonText);
    case model::SysColor::None: break;
    }
    return {c.r, c.g, c.b};
}

QIcon sizedIcon(const std::string& picture) {
    QIcon icon;
    for (int n : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/assets/window/%1-%2.png").arg(QString::fromStdString(picture)).arg(n), QSize(n, n));
    return icon;
}

QFont toQFont(const model::Font& f, const QFont& fallback) {
    QFont q = f.face.empty() ? fallback : QFont(drawnFamilies(QString::fromStdString(f.face)));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    // Set last, as the scale depends on q: 16 pixels at a scale of 1.1 become 18. Qt refuses a
    // pixel size below 1.
    q.setPixelSize(qMax(1, qRound(model::pixels(f) * substituteScale(q))));
    return q;
}

} // namespace qtui
