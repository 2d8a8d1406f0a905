#pragma once
#include "model/form1.h"
#include <string>

namespace model {

// Prints a line on both panels: 70 pt on Boad, 20 pt on Clip, top-left at (x, y) twips.
void Paint(Form1& f, const std::string& text, int x, int y, Color color);

// The gauge bars, each in its gauge's own scale.
void StFresh(Form1& f, int dmg);
void StLoss(Form1& f, int dmgShown);
void HpFresh(Form1& f, int enemyHp);
void HpLoss(Form1& f, int enemyHpShown);
void SpgCharge(Form1& f, int kiai);
void StRefill(Form1& f, int level);
void HpRefill(Form1& f, int level);
void StFull(Form1& f);

} // namespace model
