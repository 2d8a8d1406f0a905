/*
 * Applies changes to a widget and reports them to its window. Each setter stores the new value
 * before notifying, so a listener reads the current state, and an unchanged value sends nothing.
 */
#include "model/widget.h"
#include "model/picture_box.h"
#include "model/window.h"

namespace model {

Widget::Widget(WidgetSpec spec, Window& window) : WidgetSpec(std::move(spec)), window_(window) {
    if (kind == Kind::PictureBox) box_ = std::make_unique<PictureBox>(*this, back, scaleWidth, scaleHeight);
}

// Defined here because unique_ptr needs the complete PictureBox type to delete it.
Widget::~Widget() = default;

void Widget::setVisible(bool v) {
    if (visible == v) return;
    visible = v;
    window_.notify(*this, Change::Visibility);
}

void Widget::setCaption(std::string text) {
    if (caption == text) return;
    caption = std::move(text);
    window_.notify(*this, Change::Caption);
}

void Widget::setForeColor(Color c) {
    if (fore == c) return;
    fore = c;
    window_.notify(*this, Change::Color);
}

// Option buttons of a window form one group: selecting one clears the others.
void Widget::select() {
    // The others are cleared first, so no notification arrives while two options are selected.
    for (const auto& w : window_.widgets()) {
        if (w->kind == Kind::Option && w.get() != this && w->selected) {
            w->selected = false;
            window_.notify(*w, Change::Selection);
        }
    }
    if (!selected) {
        selected = true;
        window_.notify(*this, Change::Selection);
    }
}

} // namespace model
