#pragma once
#include "game/game.h"
#include <string>

namespace webui {

// Where the game stands, as JSON for the page (Page.state): its tests read
// it, and a call suspended in a box's wait keeps it current.
std::string stateReport(const game::Game& game);
// A text as a JSON string, quotes included.
std::string jsonString(const std::string& text);

} // namespace webui
