#pragma once
#include "model/picture_box.h"
#include "model/window.h"
#include <array>

namespace model {

// The main window: the title panel, the head-up display, the grid, the panels
// and the super-attack group, built from the layout table.
class Form1 : public Window {
public:
    Form1();

    Widget &Picture1, &Frame1, &Label13;
    Widget &Option1, &Option2, &Option3;
    Widget &Command1, &Command2, &Command3;
    Widget &STAGE, &Nokori, &Sco, &Ht;
    Widget &St, &Hp, &Spg, &Label4;
    Widget &Boad, &Clip;
    Widget &Shape8, &Label7, &Atack;
    std::array<Widget*, 9> E{}, Hole{}, Spic{};
};

} // namespace model
