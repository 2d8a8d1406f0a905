#include "game/game.h"

namespace game {

Task Game::Score() { co_await tellRecord(keepRecord()); }

long long Game::recordOf(int mode, const records::Records& r) {
    return mode == 0 ? r.beginner : mode == 1 ? r.normal : r.master;
}

// Saved (or handed to the score file's thread) before any box, so a session
// that ends while one is up keeps the record.
bool Game::keepRecord() {
    i32* record = s.mode == 0 ? &s.hiBeginner : s.mode == 1 ? &s.hiNormal : s.mode == 2 ? &s.hiMaster : nullptr;
    if (!record) return false;
    const long long now = score();
    if (now <= *record) return false;
    *record = static_cast<i32>(now);
    recordSet_ = true;
    High_Score();
    // Unless another copy of the game has set a higher one meanwhile.
    return *record == static_cast<i32>(now);
}

// The record's box, then what the save reported, if it is known by now.
// Until the start-up read lands, the records in memory may be lower than the
// file's: the record is saved all the same (a save never lowers the file),
// but told only once the file shows it is one.
Task Game::tellRecord(bool set) {
    // A read that landed behind the game-over boxes may have shown a higher record.
    set = set && recordOf(s.mode, records()) == score();
    if (set && readPending_) untold_ = Untold{s.mode, score()};
    else if (set) co_await box("ハイスコア樹立！", AppTitle);
    co_await showReports();
}

// The record stays in memory whatever becomes of the save. A save that lands
// within the game's patience brings back the records another copy of the game
// set since start-up; one held up by a slow disk or another copy's lock goes
// on behind the game, and what it reports is shown when it is known.
void Game::High_Score() {
    keeper().save(records());
    keeper().settle(io.fileWait);
    takeFileWork();
}

} // namespace game
