#pragma once
#include <QFont>

namespace qtui {

// Registers our substitutes for the faces the layout names, only for those not
// installed, and makes sure the default font can show Japanese.
void registerFonts();

// The families to ask for a face the layout names: those of it and of its substitutes
// that are installed, in order, or the face alone. Qt then finds the face at once,
// without first searching every font for the missing one.
QStringList drawnFamilies(const QString& face);

// How much larger than the requested size the face that font resolves to must
// be drawn to match the face the layout named: 1 for the named faces themselves.
double substituteScale(const QFont& font);

} // namespace qtui
