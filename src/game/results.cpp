/*
 * Plays out the results panel after a stage is cleared. Clear() stops play and enables the tally
 * timer; each tick then starts one run of tally(), which lowers s.tallyTicks and repaints the
 * panel for that count. At 15 the bonuses go into the score and mo() is called; if the counter is
 * not set back there, it runs on to 12, where the record check and the title screen follow.
 */
#include "game/game.h"
#include "model/panel_paints.h"

namespace game {

namespace {
constexpr model::Color Magenta = model::rgb(255, 0, 255), Yellow = model::rgb(255, 255, 0), Black = model::rgb(0, 0, 0),
                       White = model::rgb(255, 255, 255), Cyan = model::rgb(0, 255, 255), Red = model::rgb(255, 0, 0),
                       Rose = model::rgb(255, 100, 100);
const std::string Rule(35, '-');

// The bounds are inclusive and tried from the top: 35000 is an A, 34999 a B.
const char* grade(long long score) {
    if (score >= 40000) return "S";
    if (score >= 35000) return "A";
    if (score >= 30000) return "B";
    return "C";
}
} // namespace

void Game::Clear() {
    io.sound.PlaySound(Cue::Clear);
    f.Boad.box().Cls();
    f.Boad.show();
    model::Paint(f, "CLEAR!", 700, 200, Magenta);
    timer(TallyTimer).setEnabled(true);
    // Stopped by interval, not by the enabled flag: Timer4_Timer can call this, and it enables
    // both timers again afterwards.
    timer(SpawnTimer).setInterval(0);
    timer(ClockTimer).setInterval(0);
    for (int i = 0; i < 9; ++i) {
        f.E[i]->hide();
        f.Spic[i]->hide();
    }
}

void Game::Timer8_Timer() { start(tally()); }

// One tick of the tally; the last one waits for the record box before the title screen.
Task Game::tally() {
    // The counter drops before the panel is chosen, so a tally starting at 20 first paints at 19.
    const int first = s.tallyTicks;
    s.tallyTicks = w16(s.tallyTicks - 1);
    if (first == 20) io.sound.PlaySound(Cue::Menu);
    f.Boad.hide();
    f.Boad.box().Cls();
    f.Clip.box().Cls();
    f.Clip.show();
    const long long timeBonus = time() * 50, hitBonus = s.maxHit * 100;
    if (s.dmg == 0) {
        model::Paint(f, "PERFECT!", 2200, 100, Yellow);
        model::Paint(f, "+1000pts", 4200, 100, Yellow);
    }
    if (s.maxHit >= 2) {
        model::Paint(f, "MAXHIT", 800, 500, Black);
        model::Paint(f, std::to_string(s.maxHit) + "hit", 4200, 500, White);
    }
    model::Paint(f, Rule, 250, 800, Cyan);
    model::Paint(f, "TIME BONUS", 800, 1100, Black);
    model::Paint(f, std::to_string(timeBonus), 4200, 1100, White);
    model::Paint(f, "HIT BONUS", 800, 1500, Black);
    model::Paint(f, std::to_string(hitBonus), 4200, 1500, White);
    model::Paint(f, "VITAL BONUS", 800, 1900, Black);
    model::Paint(f, std::to_string(1500 - s.dmg * 10), 4200, 1900, White);
    // Fixed once for the TOTAL row and the score: 30 damage gives 1500 - 300 = 1200.
    if (s.tallyTicks == 18) {
        s.vitalBonus = w16(1500 - s.dmg * 10);
        io.sound.PlaySound(Cue::Menu);
    }
    if (s.tallyTicks <= 18) {
        model::Paint(f, Rule, 250, 2200, Cyan);
        model::Paint(f, "TOTAL", 800, 2500, Rose);
        model::Paint(f, std::to_string(s.vitalBonus + timeBonus + hitBonus), 4200, 2500, White);
    }
    if (s.tallyTicks == 15) {
        // With 20 left on the clock, a best run of 12 hits and 30 damage, this adds 1200 + 1000 +
        // 1200 = 3400. The 1000 for an undamaged stage comes on top of TOTAL.
        setScore(score() + s.vitalBonus + timeBonus + hitBonus);
        if (s.dmg == 0) setScore(score() + 1000);
        s.stage = w16(s.stage + 1);
        mo();
    }
    // mo() has set the counter back to 20 unless the fifth stage was the last.
    if (s.tallyTicks <= 15) {
        f.Boad.hide();
        f.Clip.box().Cls();
        f.Clip.show();
        model::Paint(f, "ALL CLEAR!", 2200, 200, Red);
        model::Paint(f, "YOUR SCORE IS ", 1800, 1000, Red);
        model::Paint(f, std::to_string(score()) + "pts", 2500, 1500, Red);
        model::Paint(f, "YOUR GRADE IS", 1800, 2000, Red);
        model::Paint(f, grade(score()), 2500, 2500, White);
        model::Paint(f, "class", 4000, 2500, Red);
    }
    if (s.tallyTicks == 12) {
        // The tally timer is passed over while this waits for a box, so the counter stays at 12.
        co_await Score();
        if (ended_) co_return;
        Title();
        f.Clip.hide();
        f.Clip.box().Cls();
        timer(TallyTimer).setEnabled(false);
    }
}

} // namespace game
