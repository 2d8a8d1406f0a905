#pragma once
#include "model/window.h"
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace qtui {

// Paints a window's lightweight widgets inside one container (empty: the
// window itself), bottom to top, offset so the container's corner is (0, 0).
// dirty: only widgets that reach into it are painted; empty: all of them.
void paintLightweight(QPainter& p, const model::Window& w, const std::string& container, const QWidget& on,
                      const QRegion& dirty = {});
void paintPictureBox(QPainter& p, const model::Widget& box, const QWidget& on);
// The rectangle a lightweight widget may paint (an auto-size label: its text).
QRectF paintedRect(const model::Widget& w, const QWidget& on);

} // namespace qtui
