/*
 * Sets a label's caption line by line at the height and baseline of the named face, whatever face
 * draws it. Construction does all the layout and draw() only paints the result. laidOut() keeps
 * one layout per widget address and replaces it once the label's source or the fallback font
 * differs.
 */
#include "qt/label_text.h"
#include "model/face_metrics.h"
#include "qt/look.h"
#include <optional>
#include <unordered_map>

namespace qtui {

LabelText::From LabelText::from(const model::Widget& w, const QFont& fallback) {
    return {model::labelSource(w), fallback};
}

LabelText::LabelText(const model::Widget& w, const QFont& fallback) : LabelText(from(w, fallback)) {}

// Reads the label through from_ alone, so an equal From means the layout still holds.
LabelText::LabelText(From f) : from_(std::move(f)) {
    const model::LabelSource& w = from_.label;
    QString text = QString::fromStdString(w.caption);
    // QTextLayout breaks a line at a line separator, not at a newline character.
    text.replace('\n', QChar::LineSeparator);
    layout_.setText(text);
    layout_.setFont(toQFont(w.font, from_.fallback));
    // An auto-size label is as wide as its text, so its alignment shows nothing.
    QTextOption option(w.autoSize || w.align == model::Align::Left ? Qt::AlignLeft
                       : w.align == model::Align::Center           ? Qt::AlignHCenter
                                                                   : Qt::AlignRight);
    option.setWrapMode(w.wrap && !w.autoSize ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout_.setTextOption(option);

    const model::LineMetrics m = model::lineMetrics(w.font);
    const qreal size = model::pixels(w.font), lineHeight = m.height() * size, ascent = m.ascent * size;
    const QRectF design = pxRect(w.rect);
    const qreal width = w.autoSize ? 1e6 : design.width();
    int lines = 0;
    qreal widest = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine(), ++lines) {
        line.setLineWidth(width);
        // Puts the baseline at the named face's ascent: with line height 20, ascent 15 and a drawn
        // ascent of 18, the second line starts at 20 + 15 - 18 = 17.
        line.setPosition({0, lines * lineHeight + ascent - line.ascent()});
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout_.endLayout();
    box_ = w.autoSize ? QRectF(design.topLeft(), QSizeF(widest, std::max(lines, 1) * lineHeight)) : design;
    layout_.setPosition(box_.topLeft());
}

void LabelText::draw(QPainter& p) const { layout_.draw(&p, {}); }

const LabelText& laidOut(const model::Widget& w, const QFont& fallback) {
    // By the widget, though a widget gone may leave its place to another: what the layout
    // was made from decides.
    static std::unordered_map<const model::Widget*, std::optional<LabelText>> laid;
    // Only a widget not yet held can empty the cache, and that ends every reference handed out
    // before.
    if (laid.size() > 512 && !laid.count(&w)) laid.clear();
    std::optional<LabelText>& text = laid[&w];
    if (!text || !(text->from_ == LabelText::from(w, fallback))) text.emplace(w, fallback);
    return *text;
}

} // namespace qtui
