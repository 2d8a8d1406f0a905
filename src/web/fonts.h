#pragma once
#include "model/widget.h"
#include <string>

namespace webui {

// The web font the page ships for a face the layout names, and its size scale.
struct WebFace {
    std::string family;
    double scale = 1.0;
};
WebFace webFace(const model::Font& f);

} // namespace webui
