#include "model/picture_box.h"
#include "model/window.h"
#include <algorithm>

namespace model {

PictureBox::PictureBox(Widget& owner, Color background, double scaleWidth, double scaleHeight) :
    owner_(owner), background_(background), scaleWidth_(scaleWidth), scaleHeight_(scaleHeight) {}

void PictureBox::changed() { owner_.window().notify(owner_, Change::Drawing); }

void PictureBox::Cls() {
    currentX_ = currentY_ = 0;
    if (drawing_.empty()) return;
    drawing_.clear();
    changed();
}

void PictureBox::setBackColor(Color c) {
    background_ = c;
    drawing_.clear();
    changed();
}

void PictureBox::Print(const std::string& text) {
    drawing_.push_back(TextPrint{text, currentX_, currentY_, font_, fore_});
    // The next line starts below this one; every caller positions again anyway.
    currentX_ = 0;
    currentY_ += font_.points * 20 * 1.2;
    changed();
}

void PictureBox::fillBox(double x1, double y1, double x2, double y2, Color c) {
    FilledBox box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), c};
    // A box hides every earlier box it covers: dropping those keeps the list as
    // short as what can be seen, however long a gauge animates.
    std::erase_if(drawing_, [&](const DrawOp& op) {
        const auto* b = std::get_if<FilledBox>(&op);
        return b && b->x1 >= box.x1 && b->x2 <= box.x2 && b->y1 >= box.y1 && b->y2 <= box.y2;
    });
    drawing_.push_back(box);
    changed();
}

} // namespace model
