#include "game/game.h"

namespace game {

records::Records Game::records() const { return {s.hiBeginner, s.hiNormal, s.hiMaster}; }

void Game::setMasterDisplay() {
    const bool unlocked = records::MasterUnlocked(records());
    f.Option3.setVisible(unlocked);
    f.Label13.setVisible(!unlocked);
}

void Game::Load() {
    const auto loaded = io.scoreFile.load();
    // Said once, here; the game plays on, and each failing save says why again.
    if (loaded.problem)
        io.box.show("ハイスコアを読み込めませんでした。\nThe high scores could not be read.\n\n" + *loaded.problem,
                    AppTitle);
    if (!loaded.exists) return;
    s.hiBeginner = loaded.values.beginner;
    s.hiNormal = loaded.values.normal;
    s.hiMaster = loaded.values.master;
    setMasterDisplay();
}

void Game::Title() {
    setMasterDisplay();
    for (model::Widget* w : {&f.Picture1, &f.Frame1, &f.Option1, &f.Option2, &f.Command2, &f.Command3, &f.Command1})
        w->show();
}

} // namespace game
