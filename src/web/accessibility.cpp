/*
 * Turns the model's read-out of a window into one JSON string for the page. Items keep the order
 * readOut gives, text is quoted by jsonString, and boxes go from twips to CSS pixels through px.
 * Each item also carries an index into the window's widget list.
 */
#include "web/accessibility.h"
#include "model/reading.h"
#include "web/look.h"
#include "web/state_report.h"
#include <algorithm>

namespace webui {
namespace {

// The ARIA roles of the mirror's elements; plain text has none.
const char* ariaRole(model::Role role) {
    switch (role) {
    case model::Role::Graphic: return "img";
    case model::Role::ProgressBar: return "progressbar";
    case model::Role::Grouping: return "group";
    case model::Role::Button: return "button";
    case model::Role::Option: return "radio";
    case model::Role::StaticText: break;
    }
    return "";
}

// Matches by address, so the index only holds for this window's own list; a pointer not found in
// it gives -1.
long widgetIndex(const model::Window& window, const model::Widget* w) {
    const auto& all = window.widgets();
    const auto it = std::find_if(all.begin(), all.end(), [w](const auto& each) { return each.get() == w; });
    return it == all.end() ? -1 : static_cast<long>(it - all.begin());
}

} // namespace

std::string accessibleReading(const model::Window& window) {
    std::string json = "{\"name\":" + jsonString(model::dialogName(window)) + ",\"items\":[";
    bool first = true;
    for (const model::Reading& r : model::readOut(window)) {
        // The comma goes before every item but the first, so an empty read-out still closes as a
        // valid empty array.
        json += std::string(first ? "" : ",") + "{\"role\":\"" + ariaRole(r.role) +
                "\",\"name\":" + jsonString(r.name) + ",\"widget\":" + std::to_string(widgetIndex(window, r.widget)) +
                ",\"x\":" + number(px(r.at.left)) + ",\"y\":" + number(px(r.at.top)) +
                ",\"w\":" + number(px(r.at.width)) + ",\"h\":" + number(px(r.at.height));
        // Value and maximum are written for progress bars alone, as checked is for options; other
        // roles omit the keys.
        if (r.role == model::Role::ProgressBar)
            json += ",\"value\":" + std::to_string(r.value) + ",\"max\":" + std::to_string(r.maximum);
        if (r.role == model::Role::Option) json += std::string(",\"checked\":") + (r.checked ? "true" : "false");
        json += "}";
        first = false;
    }
    return json + "]}";
}

} // namespace webui
