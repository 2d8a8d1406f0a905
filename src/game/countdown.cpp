/*
 * Sets up a game or a stage and runs the lead-in to play. Command3_Click resets everything for a
 * new game, mo less for a further stage; both set readyCount to 3 and call Timer3_Timer, which the
 * countdown timer then repeats until it sets the spawn and clock timers going. Meanwhile
 * Timer9_Timer refills the gauges on a timer of its own.
 */
#include "game/game.h"
#include "model/panel_paints.h"

namespace game {

namespace {
constexpr model::Color Magenta = model::rgb(255, 0, 255);
constexpr model::Color White = model::rgb(255, 255, 255);
constexpr model::Color Black = model::rgb(0, 0, 0);
} // namespace

// The mode counts only outside stages 1 to 4: at stage 5, mode 2 gives 300 and modes 0 and 1 give
// 450.
int Game::StagePace(int stage, int mode) {
    switch (stage) {
    case 1: return 1000;
    case 2: return 850;
    case 3: return 650;
    case 4: return 550;
    default: return mode == 2 ? 300 : 450;
    }
}

void Game::Command3_Click() {
    for (model::Widget* w :
         {&f.Picture1, &f.Command2, &f.Command3, &f.Command1, &f.Frame1, &f.Option1, &f.Option2, &f.Option3})
        w->hide();
    f.Label4.setCaption("0%");
    hideMonsters();
    // Timer2_Timer turns the time red from 30 down, so a new game must put the colour back.
    f.Nokori.setForeColor(Black);
    s.tallyTicks = 20;
    setTime(99);
    s.enemyHpShown = 150;
    s.dmgShown = 0;
    s.maxHit = 0;
    setScore(0);
    s.dmg = 0;
    s.enemyHp = 150;
    s.hitCount = 0;
    s.kiai = 100;
    s.stage = 1;
    f.STAGE.setCaption("STAGE " + std::to_string(s.stage));
    f.Spg.box().setBackColor(White);
    if (f.Option1.selected) s.mode = 0;
    else if (f.Option2.selected) s.mode = 1;
    else if (f.Option3.selected) s.mode = 2;
    s.readyCount = 3;
    // Called directly so that the first step is taken at once, without waiting for a tick.
    Timer3_Timer();
}

void Game::mo() {
    // Past stage 5 nothing is touched. Otherwise the score, kiai and mode are left as they stand.
    if (s.stage > 5) return;
    f.Nokori.setForeColor(Black);
    s.tallyTicks = 20;
    s.enemyHp = 150;
    s.dmg = 0;
    setTime(99);
    s.enemyHpShown = 150;
    s.hitCount = 0;
    s.maxHit = 0;
    s.readyCount = 3;
    s.dmgShown = 0;
    f.STAGE.setCaption("STAGE " + std::to_string(s.stage));
    f.Ht.setCaption("");
    f.Clip.hide();
    f.Clip.box().Cls();
    Timer3_Timer();
    timer(TallyTimer).setEnabled(false);
}

void Game::Timer3_Timer() {
    if (s.readyCount == 3) {
        f.Ht.setCaption("");
        f.St.box().setBackColor(White);
        f.Hp.box().setBackColor(White);
        s.fillLevel = 150;
        timer(RefillTimer).setEnabled(true);
    }
    f.Boad.box().Cls();
    timer(CountdownTimer).setInterval(CountdownInterval);
    // The direct call leaves 2; the third tick after it reaches -1 for GO!, and the fourth reaches
    // -2, where play starts.
    s.readyCount = w16(s.readyCount - 1);
    f.Boad.show();
    model::Paint(f, "READY?", 500, 200, Magenta);
    if (s.readyCount == -1) {
        io.sound.PlaySound(Cue::Go);
        f.Boad.box().Cls();
        model::Paint(f, "GO!", 2000, 200, Magenta);
    } else if (s.readyCount == -2) {
        timer(CountdownTimer).setInterval(0);
        f.Boad.box().Cls();
        f.Boad.hide();
        timer(SpawnTimer).setInterval(StagePace(s.stage, s.mode));
        timer(ClockTimer).setInterval(ClockInterval);
    }
}

void Game::Timer9_Timer() {
    // From 150 in steps of 5, the level reaches 0 on the 30th tick and the timer turns itself off.
    s.fillLevel = w16(s.fillLevel - 5);
    model::StRefill(f, s.fillLevel);
    model::HpRefill(f, s.fillLevel);
    if (s.fillLevel <= 0) timer(RefillTimer).setEnabled(false);
}

} // namespace game
