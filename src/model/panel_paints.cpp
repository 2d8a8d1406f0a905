/*
 * Draws panel text and gauge bars by appending to the picture boxes' drawing lists, where later
 * entries paint over earlier ones. St empties from the left and Hp from the right, so their level
 * arguments mark opposite edges. Colours carry meaning: the accessibility code counts white and
 * red units as empty.
 */
#include "model/panel_paints.h"

namespace model {
namespace {

constexpr double GaugeHigh = 11, SpgHigh = 165;

// Font, colour and position must be set first, because Print copies them into the entry it stores.
void print(Widget& panel, const std::string& text, int x, int y, double points, Color color) {
    PictureBox& b = panel.box();
    b.setFont({"Comic Sans Ms", points});
    b.setForeColor(color);
    b.setCurrent(x, y);
    b.Print(text);
}

} // namespace

void Paint(Form1& f, const std::string& text, int x, int y, Color color) {
    print(f.Boad, text, x, y, 70, color);
    print(f.Clip, text, x, y, 20, color);
}

void StFresh(Form1& f, int dmg) { f.St.box().fillBox(0, 0, dmg, GaugeHigh, rgb(255, 0, 0)); }
void StLoss(Form1& f, int dmgShown) { f.St.box().fillBox(0, 0, dmgShown, GaugeHigh, rgb(255, 255, 255)); }
void HpFresh(Form1& f, int enemyHp) { f.Hp.box().fillBox(enemyHp, 0, 150, GaugeHigh, rgb(255, 0, 0)); }
void HpLoss(Form1& f, int enemyHpShown) { f.Hp.box().fillBox(enemyHpShown, 0, 150, GaugeHigh, rgb(255, 255, 255)); }

void SpgCharge(Form1& f, int kiai) {
    // Full height goes first: drawn second, it would cover the lighter upper half and fillBox
    // would drop that. A kiai of 40 fills 40 to 100.
    f.Spg.box().fillBox(kiai, 0, 100, SpgHigh, rgb(0, 0, 255));
    f.Spg.box().fillBox(kiai, 0, 100, SpgHigh / 2, rgb(100, 100, 255));
}

void StRefill(Form1& f, int level) {
    f.St.box().fillBox(level, 0, 150, GaugeHigh, rgb(255, 200, 100));
    f.St.box().fillBox(level, 0, 150, GaugeHigh / 2, rgb(255, 255, 0));
}

void HpRefill(Form1& f, int level) {
    f.Hp.box().fillBox(0, 0, 150 - level, GaugeHigh, rgb(255, 200, 100));
    f.Hp.box().fillBox(0, 0, 150 - level, GaugeHigh / 2, rgb(255, 255, 100));
}

void StFull(Form1& f) {
    // Setting the background erases the drawing, so it must precede the highlight.
    f.St.box().setBackColor(rgb(255, 200, 100));
    f.St.box().fillBox(0, 0, 150, GaugeHigh / 2, rgb(255, 255, 0));
}

} // namespace model
