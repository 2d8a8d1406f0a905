#pragma once
// A label and a change to each thing of it that its text is laid out from, in
// an order where each change shows: the front-ends' tests hold a label's kept
// layout to a fresh one after every change.
#include "model/widget.h"
#include <functional>
#include <utility>
#include <vector>

namespace labels {

// Auto-size Comic text, so that the face, size and caption each move its box.
inline model::WidgetSpec toChange() {
    model::WidgetSpec first;
    first.name = "l";
    first.rect = {150, 150, 1500, 600};
    first.caption = "1hit";
    first.autoSize = true;
    first.font = {"Comic Sans MS", 12};
    return first;
}

struct Change {
    const char* change;
    std::function<void()> make;
};

// The model's own changes, then the platform's, and last the first caption again.
inline std::vector<Change> changes(model::Widget& l, std::vector<Change> platform) {
    std::vector<Change> out{
        {"as it was", [] {}},
        {"a longer caption", [&] { l.caption = "99hit"; }},
        {"a bigger size", [&] { l.font.points = 18; }},
        {"bold", [&] { l.font.bold = true; }},
        {"another face", [&] { l.font.face = "ＤＦPOP体"; }},
        {"moved", [&] { l.rect.left += 300; }},
        {"its own width", [&] { l.autoSize = false; }},
        {"centred", [&] { l.align = model::Align::Center; }},
        {"a caption too long for a line", [&] { l.caption = "STAGE 5 STAGE 5 STAGE 5"; }},
        {"wrapped", [&] { l.wrap = true; }},
    };
    for (Change& c : platform) out.push_back(std::move(c));
    out.push_back({"the first caption again", [&] { l.caption = "1hit"; }});
    return out;
}

} // namespace labels
