/*
 * Holds one shared set of opaque colours, grouped by subject, which the scene and icon painters
 * read directly, so changing a value here alters each picture that uses it.
 */
#pragma once
// The colours every picture shares, so the icons match the grid.

#include <QColor>

namespace art {

inline const QColor grass(0, 128, 0); // the window's background
inline const QColor grassDark(0, 96, 0);
inline const QColor grassLight(70, 170, 50);
inline const QColor grassShadow(0, 90, 0);

inline const QColor rimLight(176, 120, 62);
inline const QColor rim(140, 88, 40);
inline const QColor rimDark(96, 58, 24);
inline const QColor rimEdge(70, 40, 16);
inline const QColor wall(74, 44, 20);

// Light, middle and dark are the stops of one radial gradient, so they should keep that order of
// brightness.
inline const QColor monsterLight(110, 160, 255);
inline const QColor monster(40, 96, 235);
inline const QColor monsterDark(20, 52, 160);
inline const QColor monsterEdge(10, 24, 80);
inline const QColor horn(225, 225, 235);
inline const QColor eye(230, 20, 20);
// Fills the whole mouth in the grid pictures, but only the throat inside mouthOpen in the face
// icon.
inline const QColor mouth(110, 0, 24);
inline const QColor mouthOpen(225, 12, 12);
inline const QColor tongue(255, 120, 175);
inline const QColor tongueDark(200, 60, 110);

inline const QColor burstOuter(255, 230, 0);
inline const QColor burstInner(255, 140, 0);
inline const QColor burstEdge(200, 80, 0);
inline const QColor word(255, 105, 190);
inline const QColor wordEdge(110, 0, 60);

inline const QColor title(230, 0, 0);
inline const QColor band(192, 192, 192);
inline const QColor bandEdge(110, 110, 110);

} // namespace art
