#pragma once
// The window and desktop icons.

class QPainter;

// The title icon laid out for `size` pixels (its text and band snap to that
// pixel grid); `tile` rounds the corners for desktop icons.
void paintTitleIcon(QPainter& p, int size, bool tile);

// The monster face rising from a hole, in a 64 x 64 unit square.
void paintFaceIcon(QPainter& p);
