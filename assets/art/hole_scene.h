#pragma once
// The three grid pictures, drawn in a 64 x 64 unit square so every size is
// rendered from the same outlines.

class QPainter;

void paintHole(QPainter& p);
void paintMonster(QPainter& p);
void paintStruck(QPainter& p);
