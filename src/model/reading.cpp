/*
 * Turns a window into what a screen reader says: a list of roles, names and gauge values in
 * reading order. readOut() gathers the widgets that can be seen, folds the nine cells into one
 * grid item and has readingOf() describe the others. Nothing is stored between calls; gauge levels
 * and panel texts are worked out afresh from the drawing lists of the boxes.
 */
#include "model/reading.h"
#include "model/picture_box.h"
#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace model {
namespace {

// What a reader says for the widgets whose names are the layout's own.
struct Spoken {
    // Used only for kinds other than button, option and label, which take their role from the
    // kind.
    Role role;
    const char* name; // empty: the widget's caption, or what its panel shows
};
// Looks up "window.widget" and returns null for a widget without an entry.
const Spoken* spokenAs(const Widget& w) {
    static const std::map<std::string, Spoken, std::less<>> table{
        {"Form1.Picture1", {Role::Graphic, "GORVANTE KELDRO"}},
        {"Form1.St", {Role::ProgressBar, "精神力 (spirit)"}},
        {"Form1.Hp", {Role::ProgressBar, "体力 (stamina)"}},
        {"Form1.Spg", {Role::ProgressBar, "気合 (charge)"}},
        {"Form1.Boad", {Role::StaticText, ""}},
        {"Form1.Clip", {Role::StaticText, ""}},
        {"Form1.Frame1", {Role::Grouping, ""}},
        {"Form3.picIcon", {Role::Graphic, "GORVANTE KELDRO icon"}},
    };
    const auto it = table.find(w.window().name + "." + w.name);
    return it == table.end() ? nullptr : &it->second;
}

bool inGrid(const Widget& w) { return w.kind == Kind::Image && w.window().name == "Form1"; }

// Being visible is not enough: a monster behind the title panel is covered and must not be
// announced.
bool seen(const Widget& w) {
    const Window& win = w.window();
    return win.visible() && win.showing(w) && !win.covered(w);
}

// What a panel shows as text: its printed lines.
std::string printed(const Widget& w) {
    std::string lines;
    for (const DrawOp& op : w.box().drawing())
        if (const auto* t = std::get_if<TextPrint>(&op)) lines += (lines.empty() ? "" : " ") + t->text;
    return lines;
}

// A label inside a picture box is part of what the box shows (the logo's words).
bool insidePanel(const Widget& w) {
    const Widget* c = w.container.empty() ? nullptr : w.window().find(w.container);
    return c && c->kind == Kind::PictureBox;
}

} // namespace

std::string gridName(const Window& win) {
    std::string cells;
    for (const auto& c : win.widgets())
        if (c->name.rfind("E(", 0) == 0 && seen(*c)) {
            // The divisors are the grid's row and column spacing. A cell 960 below and 1080 right
            // of the grid's corner gives 1 and 1, spoken as row 2, column 2.
            const int row = (c->rect.top - GridRect.top) / 960, column = (c->rect.left - GridRect.left) / 1080;
            cells += (cells.empty() ? "" : ", ") + std::string("row ") + std::to_string(row + 1) + ", column " +
                     std::to_string(column + 1);
        }
    return cells.empty() ? "grid" : "grid: monster in " + cells;
}

Reading readingOf(const Widget& w) {
    Reading r{.widget = &w, .at = w.window().absolute(w)};
    const Spoken* s = spokenAs(w);
    switch (w.kind) {
    case Kind::Button: r.role = Role::Button; break;
    case Kind::Option: r.role = Role::Option; break;
    case Kind::Label: r.role = Role::StaticText; break;
    default: r.role = s ? s->role : Role::Graphic; break;
    }
    // A table entry with an empty name falls through, so Boad is named by its printed lines and
    // Frame1 by its caption.
    if (s && *s->name) r.name = s->name;
    else if (w.caption == "★") r.name = "new record";
    else if (w.hasBox() && !printed(w).empty()) r.name = printed(w);
    else r.name = w.caption;
    if (r.role == Role::ProgressBar) {
        r.value = gaugeLevel(w);
        r.maximum = static_cast<int>(w.box().scaleWidth());
    }
    r.checked = w.kind == Kind::Option && w.selected;
    return r;
}

int gaugeLevel(const Widget& gauge) {
    // The units of its lower half painted neither white (emptied), red (just
    // lost) nor the button face.
    const PictureBox& box = gauge.box();
    // Samples the lower half at the middle of each unit. There a box from 0 to 30 covers exactly
    // units 0 to 29 and counts as 30, though its edges are included.
    const double y = box.scaleHeight() * 0.75;
    int level = 0;
    for (int unit = 0; unit < static_cast<int>(box.scaleWidth()); ++unit) {
        const double x = unit + 0.5;
        Color c = box.background();
        // Boxes are tried in drawing order and the last one that covers the point decides the
        // colour, as it does on screen.
        for (const DrawOp& op : box.drawing())
            if (const auto* b = std::get_if<FilledBox>(&op); b && x >= b->x1 && x <= b->x2 && y >= b->y1 && y <= b->y2)
                c = b->color;
        const bool empty = c == rgb(255, 255, 255) || c == rgb(255, 0, 0) || classic(c) == classic(ButtonFace);
        level += static_cast<int>(!empty);
    }
    return level;
}

std::vector<Reading> readOut(const Window& win) {
    std::vector<Reading> items;
    bool grid = false;
    for (const auto& w : win.widgets()) {
        if (inGrid(*w)) {
            // The first grid picture that can be seen adds the one item for all cells. It carries
            // no widget, so its pointer is null.
            if (seen(*w) && !std::exchange(grid, true))
                items.push_back({Role::Graphic, gridName(win), nullptr, GridRect});
            continue;
        }
        const bool label = w->kind == Kind::Label && !insidePanel(*w) && !w->caption.empty();
        if ((label || w->windowed()) && seen(*w))
            if (Reading r = readingOf(*w); !r.name.empty()) items.push_back(std::move(r));
    }
    // Reading order is top to bottom, then left to right.
    std::stable_sort(items.begin(), items.end(), [](const Reading& a, const Reading& b) {
        return a.at.top != b.at.top ? a.at.top < b.at.top : a.at.left < b.at.left;
    });
    std::vector<Reading> out;
    for (const Reading& r : items) {
        // Drops a repeat of the same name less than 120 twips away on both axes, such as a word's
        // shadow. The copy that comes first in reading order stays.
        const bool shadow = std::any_of(out.begin(), out.end(), [&](const Reading& e) {
            return e.name == r.name && std::abs(e.at.left - r.at.left) < 120 && std::abs(e.at.top - r.at.top) < 120;
        });
        if (!shadow) out.push_back(r);
    }
    return out;
}

// A window without a caption is named by its highest showing label; with no such label the name is
// empty.
std::string dialogName(const Window& win) {
    if (!win.caption.empty()) return win.caption;
    const Widget* heading = nullptr;
    for (const auto& w : win.widgets())
        if (w->kind == Kind::Label && !w->caption.empty() && win.showing(*w) &&
            (!heading || w->rect.top < heading->rect.top))
            heading = w.get();
    return heading ? heading->caption : std::string();
}

} // namespace model
