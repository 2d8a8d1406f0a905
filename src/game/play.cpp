#include "game/game.h"

namespace game {

void Game::Timer1_Timer() {
    hideMonsters();
    s.target = w16(static_cast<int>(random.next() * 9));
    f.E[s.target]->show();
}

void Game::Timer2_Timer() {
    setTime(time() - 1);
    if (time() <= 30) f.Nokori.setForeColor(model::rgb(255, 0, 0));
    if (time() == 0) {
        timer(ClockTimer).setInterval(0);
        timer(SpawnTimer).setInterval(0);
        start(GameEnd(EndKind::TimeOver));
    }
}

Task Game::GameEnd(EndKind kind) {
    const bool timeOver = kind == EndKind::TimeOver;
    // The record check's save comes first: a session that ends while these
    // boxes wait must not lose the record. Its own boxes follow them.
    const bool recordSet = keepRecord();
    co_await box(timeOver ? "TIME OVER" : "GAME OVER ", AppTitle);
    co_await box("あなたのスコアは　" + std::to_string(score()) + "　です。", timeOver ? "TIME OVER" : "GAME OVER");
    if (ended_) co_return; // the run ended behind the boxes
    co_await tellRecord(recordSet);
    Title();
}

} // namespace game
