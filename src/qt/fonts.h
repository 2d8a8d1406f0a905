#pragma once
#include <QFont>

namespace qtui {

// Registers our substitutes for the faces the layout names, only for those not
// installed, and makes sure the default font can show Japanese.
void registerFonts();

// How much larger than the requested size the face that font resolves to must
// be drawn to match the face the layout named: 1 for the named faces themselves.
double substituteScale(const QFont& font);

} // namespace qtui
