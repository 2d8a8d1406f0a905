#include "web/accessibility.h"
#include "model/reading.h"
#include "web/look.h"
#include "web/state_report.h"
#include <algorithm>
#include <sstream>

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

long widgetIndex(const model::Window& window, const model::Widget* w) {
    const auto& all = window.widgets();
    const auto it = std::find_if(all.begin(), all.end(), [w](const auto& each) { return each.get() == w; });
    return it == all.end() ? -1 : static_cast<long>(it - all.begin());
}

} // namespace

std::string accessibleReading(const model::Window& window) {
    std::ostringstream json;
    json << "{\"name\":" << jsonString(model::dialogName(window)) << ",\"items\":[";
    bool first = true;
    for (const model::Reading& r : model::readOut(window)) {
        json << (first ? "" : ",") << "{\"role\":\"" << ariaRole(r.role) << "\",\"name\":" << jsonString(r.name)
             << ",\"widget\":" << widgetIndex(window, r.widget) << ",\"x\":" << px(r.at.left)
             << ",\"y\":" << px(r.at.top) << ",\"w\":" << px(r.at.width) << ",\"h\":" << px(r.at.height);
        if (r.role == model::Role::ProgressBar) json << ",\"value\":" << r.value << ",\"max\":" << r.maximum;
        if (r.role == model::Role::Option) json << ",\"checked\":" << (r.checked ? "true" : "false");
        json << "}";
        first = false;
    }
    json << "]}";
    return json.str();
}

} // namespace webui
