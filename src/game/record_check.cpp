#include "game/game.h"

namespace game {

void Game::Score() { tellRecord(keepRecord()); }

// Saved before any box, so a session that ends while one is up keeps the record.
Game::RecordNews Game::keepRecord() {
    i32* record = s.mode == 0 ? &s.hiBeginner : s.mode == 1 ? &s.hiNormal : s.mode == 2 ? &s.hiMaster : nullptr;
    if (!record) return {};
    const long long now = score();
    if (now <= *record) return {};
    *record = static_cast<i32>(now);
    RecordNews news;
    news.report = High_Score();
    // Unless another copy of the game has set a higher one meanwhile.
    news.set = *record == static_cast<i32>(now);
    return news;
}

void Game::tellRecord(const RecordNews& news) {
    if (news.set) io.box.show("ハイスコア樹立！", AppTitle);
    if (news.report) io.box.show(*news.report, AppTitle);
}

// A record that cannot be written stays in memory, and the player is told why.
// Records set by another copy of the game since start-up come back with the save.
std::optional<std::string> Game::High_Score() {
    const auto saved = io.scoreFile.store(records());
    s.hiBeginner = saved.values.beginner;
    s.hiNormal = saved.values.normal;
    s.hiMaster = saved.values.master;
    if (saved.failure)
        return "ハイスコアを保存できませんでした。\nThe high score could not be saved.\n\n" + *saved.failure;
    if (saved.notice) return "ハイスコアを保存しました。\nThe high score was saved.\n\n" + *saved.notice;
    return std::nullopt;
}

} // namespace game
