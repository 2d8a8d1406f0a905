#pragma once
#include "game/game.h"
#include <string>

namespace webui {

// Where the game stands, as JSON for the page (Page.state): its tests read
// it after every call.
std::string stateReport(const game::Game& game);
// A text as a JSON string, quotes included.
std::string jsonString(const std::string& text);
// A number as a stream writes it by default (six significant digits), without
// the streams, which would be a fifth of the .wasm.
std::string number(double v);

} // namespace webui
