/*
 * Drives one game in virtual time, moving its clock through timers.advance and sending clicks
 * through the game's own hit-test. playPerfectGame starts a game with startAndPlay, then calls
 * strikeNext until Picture1 is visible. showMonster skips the waiting and writes the game state
 * directly.
 */
#include "world.h"
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace bench {

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gk-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern names the real folder only after this call.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), pattern);
    path = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

World::World(const std::string& scoreFileLine) {
    // The temporary stream closes as this statement ends, so the line is written before Load runs.
    if (!scoreFileLine.empty()) std::ofstream(dir.path / "GORVANTE.dat", std::ios::binary) << scoreFileLine;
    game.Load();
}

void World::clickOn(const model::Widget& w) {
    const model::Rect r = form.absolute(w);
    game.click(r.left + r.width / 2, r.top + r.height / 2);
}

void World::startAndPlay(int option) {
    model::Widget* options[] = {&form.Option1, &form.Option2, &form.Option3};
    options[option - 1]->select();
    clickOn(form.Command3);
    timers.advance(4000);
}

int World::shownMonster() const {
    for (int i = 0; i < 9; ++i)
        if (form.E[i]->visible) return i;
    return -1;
}

bool World::strikeNext(game::Millis limit) {
    // A limit of 50 allows at most five 10 ms steps.
    for (game::Millis waited = 0; shownMonster() < 0 && waited < limit; waited += 10) timers.advance(10);
    const int i = shownMonster();
    if (i < 0) return false;
    clickOn(*form.E[i]);
    return true;
}

void World::showMonster(int i) {
    // s.target must still name the previous hole here.
    form.Spic[s.target]->hide();
    s.target = i;
    form.E[i]->show();
    if (s.enemyHp < 40) s.enemyHp = s.enemyHpShown = 150;
    if (s.kiai < 15) s.kiai = 100;
    if (s.hitCount > 99) s.hitCount = 1; // a 16-bit counter would wrap over a long run
}

long long World::playPerfectGame(int option) {
    startAndPlay(option);
    // The guard ends the loop after 10000 rounds even if Picture1 stays hidden.
    for (int guard = 0; guard < 10000 && !form.Picture1.visible; ++guard)
        if (!strikeNext(50)) timers.advance(0);
    return game.score();
}

} // namespace bench
