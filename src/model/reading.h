#pragma once
#include "model/window.h"
#include <string>
#include <vector>

namespace model {

// A window as a screen reader should hear it: what a player can see of it,
// top-down and left to right, each thing by the name and role a player knows
// it by (the gauges with their levels, the grid as one picture that says
// where the monster is), each text once (a shadow under a word is not read
// again). Every front-end's accessibility is made from this.
enum class Role : std::uint8_t { Graphic, ProgressBar, StaticText, Grouping, Button, Option };

struct Reading {
    Role role = Role::StaticText;
    std::string name;
    const Widget* widget = nullptr; // none: the grid
    Rect at;                        // in the client area
    int value = 0, maximum = 0;     // a progress bar's level
    bool checked = false;           // an option's selection
};

std::vector<Reading> readOut(const Window& window);
// One widget's reading, seen or not.
Reading readingOf(const Widget& w);
// The main window's grid, read as one picture: where it stands, and its name
// ("grid: monster in row 3, column 1").
constexpr Rect GridRect{1560, 1080, 3135, 2895};
std::string gridName(const Window& window);
// A small window's name: its caption or, without one, its heading.
std::string dialogName(const Window& window);
// How much of a gauge shows filled, in its own scale.
int gaugeLevel(const Widget& gauge);

} // namespace model
