#pragma once

namespace qtui {

// Registers our substitutes for the faces the layout names, only for those not
// installed, and makes sure the default font can show Japanese.
void registerFonts();

} // namespace qtui
