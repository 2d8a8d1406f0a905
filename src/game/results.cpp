#include "game/game.h"
#include "ui/paints.h"

namespace game {

namespace {
constexpr ui::Color Magenta = ui::rgb(255, 0, 255), Yellow = ui::rgb(255, 255, 0), Black = ui::rgb(0, 0, 0),
                    White = ui::rgb(255, 255, 255), Cyan = ui::rgb(0, 255, 255), Red = ui::rgb(255, 0, 0),
                    Rose = ui::rgb(255, 100, 100);
const std::string Rule(35, '-');

const char* grade(long long score) {
    if (score >= 40000) return "S";
    if (score >= 35000) return "A";
    if (score >= 30000) return "B";
    return "C";
}
} // namespace

void Game::Clear() {
    io.sound.PlaySound("wav/c.wav");
    f.Boad.box().Cls();
    f.Boad.show();
    ui::Paint(f, "CLEAR!", 700, 200, Magenta);
    timer(8).setEnabled(true);
    timer(1).setInterval(0);
    timer(2).setInterval(0);
    for (int i = 0; i < 9; ++i) {
        f.E[i]->hide();
        f.Spic[i]->hide();
    }
}

void Game::Timer8_Timer() {
    const int first = s.tallyTicks;
    s.tallyTicks = w16(s.tallyTicks - 1);
    if (first == 20) io.sound.PlaySound("wav/a.wav");
    f.Boad.hide();
    f.Boad.box().Cls();
    f.Clip.box().Cls();
    f.Clip.show();
    const long long timeBonus = time() * 50, hitBonus = s.maxHit * 100;
    if (s.dmg == 0) {
        ui::Paint(f, "PERFECT!", 2200, 100, Yellow);
        ui::Paint(f, "+1000pts", 4200, 100, Yellow);
    }
    if (s.maxHit >= 2) {
        ui::Paint(f, "MAXHIT", 800, 500, Black);
        ui::Paint(f, std::to_string(s.maxHit) + "hit", 4200, 500, White);
    }
    ui::Paint(f, Rule, 250, 800, Cyan);
    ui::Paint(f, "TIME BONUS", 800, 1100, Black);
    ui::Paint(f, std::to_string(timeBonus), 4200, 1100, White);
    ui::Paint(f, "HIT BONUS", 800, 1500, Black);
    ui::Paint(f, std::to_string(hitBonus), 4200, 1500, White);
    ui::Paint(f, "VITAL BONUS", 800, 1900, Black);
    ui::Paint(f, std::to_string(1500 - s.dmg * 10), 4200, 1900, White);
    if (s.tallyTicks == 18) {
        s.vitalBonus = w16(1500 - s.dmg * 10);
        io.sound.PlaySound("wav/a.wav");
    }
    if (s.tallyTicks <= 18) {
        ui::Paint(f, Rule, 250, 2200, Cyan);
        ui::Paint(f, "TOTAL", 800, 2500, Rose);
        ui::Paint(f, std::to_string(s.vitalBonus + timeBonus + hitBonus), 4200, 2500, White);
    }
    if (s.tallyTicks == 15) {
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
        ui::Paint(f, "ALL CLEAR!", 2200, 200, Red);
        ui::Paint(f, "YOUR SCORE IS ", 1800, 1000, Red);
        ui::Paint(f, std::to_string(score()) + "pts", 2500, 1500, Red);
        ui::Paint(f, "YOUR GRADE IS", 1800, 2000, Red);
        ui::Paint(f, grade(score()), 2500, 2500, White);
        ui::Paint(f, "class", 4000, 2500, Red);
    }
    if (s.tallyTicks == 12) {
        Score();
        if (ended_) return;
        Title();
        f.Clip.hide();
        f.Clip.box().Cls();
        timer(8).setEnabled(false);
    }
}

} // namespace game
