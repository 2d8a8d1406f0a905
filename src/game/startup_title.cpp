#include "game/game.h"

namespace game {

records::Records Game::records() const { return {s.hiBeginner, s.hiNormal, s.hiMaster}; }

void Game::setMasterDisplay() {
    const bool unlocked = records::MasterUnlocked(records());
    f.Option3.setVisible(unlocked);
    f.Label13.setVisible(!unlocked);
}

// Read on the score file's thread: on a slow disk the title screen comes up
// with no records, and they show once they are read.
void Game::Load() {
    readPending_ = true;
    keeper().load();
    keeper().settle(io.fileWait);
    takeFileWork();
    // Said once, here; the game plays on, and each failing save says why again.
    start(showReports());
}

void Game::Title() {
    setMasterDisplay();
    for (model::Widget* w : {&f.Picture1, &f.Frame1, &f.Option1, &f.Option2, &f.Command2, &f.Command3, &f.Command1})
        w->show();
}

} // namespace game
