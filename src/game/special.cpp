/*
 * Turns the arrow keys into a charge gauge and the two special moves it pays for. In play, act()
 * trades time for charge, and with a full gauge sets s.special to 1 for the attack or 2 for the
 * heal. The special timer's ticks then carry the move out, counting s.specialTicks down to 0, and
 * the last one hands play back. Clicks made during the attack gather in s.mashCount until that
 * last tick.
 */
#include "game/game.h"
#include "model/panel_paints.h"
#include <algorithm>

namespace game {

namespace {
bool isCharge(int k) { return k == vk::Up || k == vk::Down || k == vk::Pad8 || k == vk::Pad2; }
bool isSuper(int k) { return k == vk::Left || k == vk::Pad4; }
bool isHeal(int k) { return k == vk::Right || k == vk::Pad6; }
} // namespace

// The keys act in play only, but are the game's for all of a game: an arrow
// never moves the focus or the mode behind the panel.
bool Game::KeyDown(int keyCode) {
    act(keyCode);
    // Read after act(), which may itself have changed the phase.
    const Phase now = phase();
    return (isCharge(keyCode) || isSuper(keyCode) || isHeal(keyCode)) && now != Phase::Title &&
           now != Phase::HighScoreShown;
}

void Game::act(int keyCode) {
    // Not on a panel, in a countdown or during a special move.
    if (phase() != Phase::Play) return;
    // The gauge counts down from 100, so 0 is full; a charge key pressed then returns below and
    // costs no time.
    if (s.kiai <= 0) {
        if (isSuper(keyCode)) s.special = 1;
        else if (isHeal(keyCode)) s.special = 2;
        else return;
        if (s.special == 1) {
            // The attack halts spawning and the clock; the heal leaves both timers running.
            timer(SpawnTimer).setEnabled(false);
            hideMonsters();
            timer(ClockTimer).setEnabled(false);
        }
        timer(SpecialTimer).setEnabled(true);
        s.specialTicks = 15;
        io.sound.Beep();
        s.kiai = 100;
        f.Spg.box().setBackColor(model::rgb(255, 255, 255));
        f.Label4.setCaption("0%");
        return;
    }
    if (!isCharge(keyCode)) return;
    s.kiai = w16(s.kiai - 1);
    f.Label4.setCaption(std::to_string(100 - s.kiai) + "%");
    setTime(time() - 1);
    model::SpgCharge(f, s.kiai);
    if (s.kiai <= 0) f.Label4.setCaption("MAX");
    // Timer2_Timer ends the game only at exactly 0 after its own decrement, so time used up by
    // charging has to be caught here.
    if (time() <= 0) {
        timer(ClockTimer).setInterval(0);
        timer(SpawnTimer).setInterval(0);
        start(GameEnd(EndKind::TimeOver));
    }
}

void Game::Timer4_Timer() {
    s.specialTicks = w16(s.specialTicks - 1);
    if (s.special == 1) {
        if (s.specialTicks == 14) {
            f.Shape8.show();
            f.Atack.show();
            f.Label7.show();
        }
        io.sound.PlaySound(Cue::Strike);
        hideStruck();
        // Rounding a value from 0 to just under 8 gives an index from 0 to 8.
        f.Spic[rounded(random.next() * 8)]->show();
        if (s.specialTicks == 0) {
            f.Atack.hide();
            f.Shape8.hide();
            f.Label7.hide();
            // Each of the 14 rounds takes 1 to 7 after rounding, so 14 to 98 in all, plus one for
            // each click: a draw of 0.5 takes 100 to 96.
            for (int n = 0; n < 14; ++n) s.enemyHp = w16(rounded(s.enemyHp - (random.next() * 6 + 1)));
            s.enemyHp = w16(s.enemyHp - s.mashCount);
            s.mashCount = 0;
            model::HpFresh(f, s.enemyHp);
            model::HpLoss(f, s.enemyHpShown);
            timer(EnemyGaugeTimer).setEnabled(true);
            hideStruck();
            timer(SpawnTimer).setEnabled(true);
            hideMonsters();
            timer(ClockTimer).setEnabled(true);
            f.Nokori.setForeColor(model::rgb(0, 0, 0));
            if (s.enemyHp < 0) Clear();
        }
    } else if (s.special == 2) {
        if (s.dmg > 0) {
            // Three points a tick over 15 ticks heal at most 45; the max keeps the last step from
            // passing 0, as from 1.
            s.dmg = w16(std::max(s.dmg - 3, 0));
            model::StFull(f);
            f.St.box().fillBox(0, 0, s.dmg, 11, model::rgb(255, 255, 255));
            // The shown value is set level and the settling timer stopped, since the gauge has
            // just been drawn at its new length.
            s.dmgShown = s.dmg;
            timer(SpiritGaugeTimer).setEnabled(false);
        } else {
            s.dmg = 0;
            model::StFull(f);
        }
    }
    // Common end of both moves. It also runs after Clear(), whose zero intervals outlast the
    // enabling here.
    if (s.specialTicks == 0) {
        s.special = 0;
        hideStruck();
        timer(SpecialTimer).setEnabled(false);
        timer(ClockTimer).setEnabled(true);
        timer(SpawnTimer).setEnabled(true);
    }
}

// A click counts twice over: in the hit run that feeds the hit bonus, and as one extra point of
// damage when the attack ends.
void Game::Atack_Click() {
    s.hitCount = w16(s.hitCount + 1);
    f.Ht.setCaption(std::to_string(s.hitCount) + "hit");
    if (s.maxHit < s.hitCount) s.maxHit = s.hitCount;
    s.mashCount = w16(s.mashCount + 1);
}

} // namespace game
