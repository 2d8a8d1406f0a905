#pragma once

namespace ui::qt {

// Registers our substitutes for the faces the layout names, only for those not
// installed, and makes sure the default font can show Japanese.
void registerFonts();

} // namespace ui::qt
