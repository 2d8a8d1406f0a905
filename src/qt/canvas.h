#pragma once
#include "model/window.h"
#include "paint/canvas.h"
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace qtui {

// The painter's canvas over a QPainter. Platform colours and the default face
// come from the widget painted on; without a QPainter it only measures.
class Canvas : public paint::Canvas {
public:
    Canvas(QPainter* p, const QWidget& on) : p_(p), on_(on) {}

    void fillRect(const paint::Box& b, model::Color c) override;
    void fillRoundedRect(const paint::Box& b, double radius, model::Color c) override;
    void fillEllipse(const paint::Box& b, model::Color c) override;
    void picture(const std::string& name, const paint::Box& b) override;
    void pictureNatural(const std::string& name, double x, double y) override;
    void text(std::string_view text, const model::Font& f, model::Color c, double x, double baseline) override;
    double textWidth(std::string_view text, const model::Font& f) override;
    void focusFrame(const paint::Box& b) override;
    void save() override { p_->save(); }
    void restore() override { p_->restore(); }
    void translate(double dx, double dy) override { p_->translate(dx, dy); }
    void clip(const paint::Box& b) override;
    double pixelRatio() const override;
    std::string measuredWith() const override { return on_.font().toString().toStdString(); }

private:
    QColor color(model::Color c) const;
    QPainter* p_;
    const QWidget& on_;
};

inline QRectF toQRectF(const paint::Box& b) { return {b.x, b.y, b.w, b.h}; }

// The painted widgets of one container at the painter's origin, those that
// reach into `dirty` only (empty: all of them).
void paintLightweight(QPainter& p, const model::Window& w, const std::string& container, const QWidget& on,
                      const QRegion& dirty = {});
// Where a painted widget's paint reaches, in pixels of its container.
QRectF paintedRect(const model::Widget& w, const QWidget& on);

} // namespace qtui
