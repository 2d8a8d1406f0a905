#pragma once
#include "ui/window.h"
#include <QHash>
#include <QWidget>
#include <functional>

namespace ui::qt {

// The client area of one window of the model: it paints the lightweight widgets
// itself and places a real Qt widget above them for each windowed one, in the
// model's stacking order. It mirrors every change the model reports.
class WindowView : public QWidget, public WindowListener {
    Q_OBJECT
public:
    WindowView(Window& model, QWidget* parent = nullptr);
    ~WindowView() override;

    Window& model() const { return model_; }
    QWidget* viewOf(const Widget& w) const { return views_.value(&w); }

    // A left click on the client area outside every windowed widget, in twips.
    std::function<void(int x, int y)> onClick = [](int, int) {};
    // A windowed widget's Click (a button pressed, an option chosen).
    std::function<void(Widget&)> onWidgetClick = [](Widget&) {};
    // The whole window shown or hidden by the model.
    std::function<void(bool)> onWindowShown = [](bool) {};

    void widgetChanged(const Widget& w, Change what) override;
    void windowShown(bool visible) override { onWindowShown(visible); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QWidget* makeView(Widget& w);
    void sync(const Widget& w);
    void repaintLightweight(const Widget& w);

    Window& model_;
    QHash<const Widget*, QWidget*> views_;
    QHash<const Widget*, QRectF> painted_;  // where each label's text last reached
};

} // namespace ui::qt
