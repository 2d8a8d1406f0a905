#pragma once
// The window and desktop icons.

class QPainter;

// The title icon, "GK" over a hole, laid out for `size` pixels (its text and
// band snap to that pixel grid).
void paintTitleIcon(QPainter& p, int size);

// The monster face rising from a hole, in a 64 x 64 unit square.
void paintFaceIcon(QPainter& p);

// The desktop icon for `size` pixels: the monster face on a round-cornered
// tile, 64 x 64 units, bolder below 32 px.
void paintDesktopIcon(QPainter& p, int size);
