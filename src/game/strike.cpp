/*
 * Settles the player's clicks on the grid: a hit on the target costs the enemy stamina, a click on
 * a hole adds to the player's dmg. Both handlers change the true value at once and leave the shown
 * one to a gauge timer, which walks it there one unit a tick. A hit also stops the spawn and clock
 * timers, and Timer7_Timer starts them again when the flash has counted down.
 */
#include "game/game.h"
#include "model/panel_paints.h"

namespace game {

namespace {
// Damage by mode: the enemy's per strike, the player's per miss.
constexpr double EnemyScale[3] = {20, 15, 10}, EnemyBase[3] = {10, 5, 3};
constexpr double SpiritScale[3] = {20, 30, 40}, SpiritBase[3] = {5, 10, 25};
// A mode outside 0 to 2 counts as mode 0, which keeps the table lookups in range.
int modeIndex(int mode) { return mode >= 0 && mode <= 2 ? mode : 0; }
} // namespace

void Game::E_Click(int i) {
    if (i != s.target) return;
    setScore(score() + 10);
    io.sound.PlaySound(Cue::Strike);
    if (s.kiai > 0) {
        random.seed(static_cast<std::uint64_t>(t.now()));
        s.kiai = w16(rounded(s.kiai - (random.next() * 10 + 1)));
        // The label runs opposite to kiai: 30 left shows 70%, and below 1 the text becomes MAX.
        f.Label4.setCaption(std::to_string(100 - s.kiai) + "%");
        if (s.kiai < 1) f.Label4.setCaption("MAX");
        model::SpgCharge(f, s.kiai);
    } else {
        f.Label4.setCaption("MAX");
        s.kiai = 0;
    }
    const int m = modeIndex(s.mode);
    s.enemyHp = w16(rounded(s.enemyHp - (random.next() * EnemyScale[m] + EnemyBase[m])));
    model::HpFresh(f, s.enemyHp);
    model::HpLoss(f, s.enemyHpShown);
    timer(EnemyGaugeTimer).setEnabled(true);
    f.E[i]->hide();
    f.Spic[s.target]->show();
    timer(SpawnTimer).setEnabled(false);
    timer(ClockTimer).setEnabled(false);
    timer(FlashTimer).setEnabled(true);
    s.flashTicks = 3;
    s.hitCount = w16(s.hitCount + 1);
    if (s.maxHit < s.hitCount) s.maxHit = s.hitCount;
    if (s.hitCount > 1) f.Ht.setCaption(std::to_string(s.hitCount) + "hit");
    if (s.enemyHp < 0) Clear();
}

void Game::Hole_Click(int) {
    if (s.special == 1) return;
    s.hitCount = 0;
    f.Ht.setCaption("");
    const int m = modeIndex(s.mode);
    s.dmg = w16(rounded(s.dmg + (random.next() * SpiritScale[m] + SpiritBase[m])));
    model::StFresh(f, s.dmg);
    model::StLoss(f, s.dmgShown);
    timer(SpiritGaugeTimer).setEnabled(true);
    if (s.dmg > 150) {
        // An interval of 0 stops these two even while they are enabled, so a flash that ends later
        // cannot set them going by setEnabled(true) alone.
        timer(SpawnTimer).setInterval(0);
        timer(ClockTimer).setInterval(0);
        timer(SpiritGaugeTimer).setEnabled(false);
        f.St.box().setBackColor(model::rgb(255, 255, 255));
        start(GameEnd(EndKind::GameOver));
    }
}

// A stage reset can leave the two values even while the animation still runs;
// it then stops instead of running past the value.
void Game::Timer5_Timer() {
    if (s.enemyHpShown <= s.enemyHp) return timer(EnemyGaugeTimer).setEnabled(false);
    s.enemyHpShown = w16(s.enemyHpShown - 1);
    model::HpLoss(f, s.enemyHpShown);
    if (s.enemyHpShown <= s.enemyHp) timer(EnemyGaugeTimer).setEnabled(false);
}

void Game::Timer6_Timer() {
    if (s.dmgShown >= s.dmg) return timer(SpiritGaugeTimer).setEnabled(false);
    s.dmgShown = w16(s.dmgShown + 1);
    model::StLoss(f, s.dmgShown);
    if (s.dmgShown >= s.dmg) timer(SpiritGaugeTimer).setEnabled(false);
}

void Game::Timer7_Timer() {
    s.flashTicks = w16(s.flashTicks - 1);
    if (s.flashTicks != 0) return;
    f.Spic[s.target]->hide();
    timer(SpawnTimer).setEnabled(true);
    timer(ClockTimer).setEnabled(true);
    // While the special timer is enabled the board stays frozen, so the two timers just enabled
    // are stopped again.
    if (timer(SpecialTimer).enabled()) {
        timer(SpawnTimer).setEnabled(false);
        timer(ClockTimer).setEnabled(false);
    }
    timer(FlashTimer).setEnabled(false);
}

} // namespace game
