#pragma once
#include "model/widget.h"
#include <QFont>
#include <QPainter>
#include <QTextLayout>

namespace qtui {

// A label's text laid out as the layout's own faces set it: each line as high
// as the named face's line, the baseline where that face puts it, whichever
// substitute draws the glyphs. An auto-size label takes the size of its text.
class LabelText {
public:
    LabelText(const model::Widget& label, const QFont& fallback);
    // The label's box in pixels of its container: the text's own for auto-size.
    QRectF box() const { return box_; }
    // Draws the text without clipping it to the box.
    void draw(QPainter& p) const;

private:
    // Everything of the label the layout is made from, and all that it reads.
    struct From {
        model::LabelSource label;
        QFont fallback;
        bool operator==(const From&) const = default;
    };
    static From from(const model::Widget& label, const QFont& fallback);
    explicit LabelText(From from);
    friend const LabelText& laidOut(const model::Widget& label, const QFont& fallback);

    From from_;
    QTextLayout layout_;
    QRectF box_;
};

// The label's text as last laid out, laid out again only when something it is laid out
// from changed: a paint asks every label of the container for its box, and shaping the
// text was most of what a paint cost. Valid until the next call.
const LabelText& laidOut(const model::Widget& label, const QFont& fallback);

} // namespace qtui
