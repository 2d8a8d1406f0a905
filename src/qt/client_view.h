#pragma once
#include "model/window.h"
#include <QHash>
#include <QWidget>

namespace qtui {

// The client area of one window of the model: it paints the lightweight widgets
// itself and places a real Qt widget above them for each windowed one, in the
// model's stacking order. It mirrors every change the model reports.
class ClientView : public QWidget, public model::WindowListener {
    Q_OBJECT
public:
    ClientView(model::Window& model, QWidget* parent = nullptr);
    ~ClientView() override;

    model::Window& model() const { return model_; }
    QWidget* viewOf(const model::Widget& w) const { return views_.value(const_cast<model::Widget*>(&w)); }
    // The model's widget a real control stands for, or none.
    model::Widget* widgetOf(const QWidget* v) const { return views_.key(const_cast<QWidget*>(v), nullptr); }

    void widgetChanged(const model::Widget& w, model::Change what) override;
    void windowShown(bool visible) override { emit shownByModel(visible); }

signals:
    // The left button pressed and released on the client area outside every
    // windowed widget, in twips; the release comes wherever the pointer went.
    void pressedAt(int x, int y);
    void releasedAt(int x, int y);
    // A windowed widget's Click (a button pressed, an option chosen).
    void widgetClicked(model::Widget* w);
    // The whole window shown or hidden by the model.
    void shownByModel(bool visible);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QWidget* makeView(model::Widget& w);
    void sync(const model::Widget& w);
    void repaintLightweight(const model::Widget& w);

    model::Window& model_;
    QHash<model::Widget*, QWidget*> views_;
    QHash<const model::Widget*, QRectF> painted_; // where each label's text last reached
};

} // namespace qtui
