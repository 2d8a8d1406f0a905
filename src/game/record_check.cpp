#include "game/game.h"

namespace game {

void Game::Score() {
    i32* record = s.mode == 0 ? &s.hiBeginner : s.mode == 1 ? &s.hiNormal : s.mode == 2 ? &s.hiMaster : nullptr;
    if (!record) return;
    const long long now = score();
    if (now <= *record) return;
    *record = static_cast<i32>(now);
    io.box.show("ハイスコア樹立！", AppTitle);
    High_Score();
}

// A record that cannot be written stays in memory, and the player is told why.
void Game::High_Score() {
    if (auto failure = io.scoreFile.save(records()))
        io.box.show("ハイスコアを保存できませんでした。\nThe high score could not be saved.\n\n" + *failure, AppTitle);
}

} // namespace game
