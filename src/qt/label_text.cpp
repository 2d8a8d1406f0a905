#include "qt/label_text.h"
#include "model/face_metrics.h"
#include "qt/look.h"
#include <optional>
#include <unordered_map>

namespace qtui {
namespace {

// Everything a label's layout is made from.
struct Inputs {
    std::string caption;
    model::Font font;
    model::Rect rect;
    model::Align align;
    bool autoSize, wrap;
    QFont fallback;
    bool operator==(const Inputs&) const = default;
};

} // namespace

LabelText::LabelText(const model::Widget& w, const QFont& fallback) {
    QString text = QString::fromStdString(w.caption);
    text.replace('\n', QChar::LineSeparator);
    layout_.setText(text);
    layout_.setFont(toQFont(w.font, fallback));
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
        line.setPosition({0, lines * lineHeight + ascent - line.ascent()});
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout_.endLayout();
    box_ = w.autoSize ? QRectF(design.topLeft(), QSizeF(widest, std::max(lines, 1) * lineHeight)) : design;
    layout_.setPosition(box_.topLeft());
}

void LabelText::draw(QPainter& p) const { layout_.draw(&p, {}); }

const LabelText& laidOut(const model::Widget& w, const QFont& fallback) {
    struct Laid {
        Inputs from;
        std::optional<LabelText> text;
    };
    // By the widget, though a widget gone may leave its place to another: the inputs decide.
    static std::unordered_map<const model::Widget*, Laid> laid;
    Inputs now{w.caption, w.font, w.rect, w.align, w.autoSize, w.wrap, fallback};
    if (laid.size() > 512 && !laid.count(&w)) laid.clear();
    Laid& l = laid[&w];
    if (!l.text || !(l.from == now)) {
        l.text.emplace(w, fallback);
        l.from = std::move(now);
    }
    return *l.text;
}

} // namespace qtui
