/*
 * Turns a label's caption into lines with a place for each, in pixels at 96 DPI. Callers that
 * repaint go through laidOut(), which keeps the last result for each label and calls layOut() when
 * its key differs. That splits the caption at line feeds, has brokenLines() wrap each paragraph
 * where the label wraps, and places the lines by the canvas's widths and the named face's metrics.
 */
#include "paint/label_layout.h"
#include "model/face_metrics.h"
#include <algorithm>
#include <optional>
#include <unordered_map>

namespace paint {
namespace {

// The code point starting at byte i of UTF-8 text, and where the next one starts.
char32_t codePoint(std::string_view s, std::size_t i, std::size_t& next) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The mask strips the length bits of the first byte: E3 81 82 has n = 3, keeps 3 from E3 and
    // gathers U+3042. Text cut off mid-character ends the loop early, and `next` still moves on by
    // at least one byte.
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n && i + k < s.size(); ++k) c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    next = std::min(s.size(), i + n);
    return c;
}

bool space(char32_t c) { return c == U' ' || c == U'\u3000'; }
bool wide(char32_t c) { return c >= 0x2E80; }
// Marks a line may not start with, and marks a line may not end with.
bool closing(char32_t c) {
    return std::u32string_view(U"、。，．・：；！？）」』】〕＞ー…ぁぃぅぇぉっゃゅょァィゥェォッャュョ!?.,:;)]}")
               .find(c) != std::u32string_view::npos;
}
bool opening(char32_t c) { return std::u32string_view(U"（「『【〔＜([{").find(c) != std::u32string_view::npos; }

// Drops the plain space only; a U+3000 at the end stays and counts in the width.
std::string_view trimmedEnd(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// All that a kept layout depends on. Colours are not in it, so a label that only changes colour
// keeps its lines.
struct Key {
    model::LabelSource label;
    double ratio;
    std::string measuredWith;
    bool operator==(const Key&) const = default;
};

} // namespace

Box Box::united(const Box& o) const {
    // An empty box adds nothing; otherwise a default one would stretch the union to the origin.
    if (w <= 0 || h <= 0) return o;
    if (o.w <= 0 || o.h <= 0) return *this;
    const double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

std::vector<std::string> brokenLines(Canvas& c, std::string_view text, const model::Font& f, double width) {
    std::vector<std::string> out;
    while (!text.empty()) {
        if (c.textWidth(trimmedEnd(text), f) <= width) break;
        // Each code point's end, whether a line may break there, and whether the text up to it fits.
        std::size_t fit = 0, opportunity = 0;
        for (std::size_t i = 0, next = 0; i < text.size(); i = next) {
            const char32_t here = codePoint(text, i, next);
            // The first character is taken even when it is wider than the line, so each round uses
            // up some text and the loop ends.
            if (c.textWidth(trimmedEnd(text.substr(0, next)), f) > width && fit > 0) break;
            fit = next;
            if (next >= text.size()) break;
            std::size_t after = 0;
            const char32_t then = codePoint(text, next, after);
            // Between two words the break comes after the last space of a run. Beside a wide
            // character it may come without a space, except before a closing mark or after an
            // opening one.
            if ((space(here) && !space(then)) ||
                ((wide(here) || wide(then)) && !space(then) && !closing(then) && !opening(here)))
                opportunity = next;
        }
        // If "hello wo" is the most that fits of "hello world", fit is 8 and opportunity 6: the
        // line is "hello", and "world" goes on.
        std::size_t cut = opportunity > 0 ? opportunity : fit;
        out.emplace_back(trimmedEnd(text.substr(0, cut)));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    // An empty paragraph still gives one empty line, so a blank line in a caption keeps its
    // height.
    if (!text.empty() || out.empty()) out.emplace_back(trimmedEnd(text));
    return out;
}

LabelLayout layOut(Canvas& c, const model::WidgetSpec& w) {
    const model::LineMetrics m = model::lineMetrics(w.font);
    const double size = model::pixels(w.font), lineHeight = m.height() * size;
    const Box design = pxBox(w.rect);
    std::vector<std::string> lines;
    std::string_view text = w.caption;
    for (;;) {
        const std::size_t end = text.find('\n');
        const std::string_view paragraph = text.substr(0, end);
        // An auto-size label breaks at line feeds alone, whatever its wrap says.
        if (w.wrap && !w.autoSize) {
            for (std::string& l : brokenLines(c, paragraph, w.font, design.w)) lines.push_back(std::move(l));
        } else {
            lines.emplace_back(paragraph);
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    LabelLayout out;
    std::vector<double> widths;
    double widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, widths.emplace_back(c.textWidth(l, w.font)));
    // A fixed box does not grow with its lines; whoever paints them clips to it.
    out.box = w.autoSize ? Box{design.x, design.y, widest, double(lines.size()) * lineHeight} : design;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An auto-size label is as wide as its text, so its alignment shows nothing.
        const double left = w.autoSize || w.align == model::Align::Left ? out.box.x
                            : w.align == model::Align::Center           ? out.box.x + (out.box.w - widths[i]) / 2
                                                                        : out.box.right() - widths[i];
        out.lines.push_back(
            {std::move(lines[i]), left, out.box.y + double(i) * lineHeight + m.ascent * size, widths[i]});
    }
    return out;
}

const LabelLayout& laidOut(Canvas& c, const model::WidgetSpec& w) {
    // By the laid-out source, not by the widget: a widget gone may leave its place to another.
    struct Kept {
        Key key;
        LabelLayout layout;
    };
    static std::unordered_map<const model::WidgetSpec*, std::optional<Kept>> kept;
    // Bounds the store, since widgets that are gone never leave it: a new label finding more than
    // 512 entries empties it. This and a new layout below are why the returned reference holds
    // only until the next call.
    if (kept.size() > 512 && !kept.contains(&w)) kept.clear();
    std::optional<Kept>& k = kept[&w];
    Key key{model::labelSource(w), c.pixelRatio(), c.measuredWith()};
    if (!k || !(k->key == key)) k.emplace(Kept{std::move(key), layOut(c, w)});
    return k->layout;
}

} // namespace paint
