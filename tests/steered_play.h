#pragma once
// Strikes and super attacks steered onto an exact value: the draws they will
// make are read ahead from a copy of the random source, and the state is set
// so that the result is the one a case asks for.
#include "fixture.h"
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace steered {

using fixture::World;

inline void waitForMonster(World& w) {
    while (w.shownMonster() < 0) w.advance(10);
}

// The enemy's damage per strike by mode: random × scale + base.
inline double enemyDamage(int mode, double draw) {
    constexpr double scale[3] = {20, 15, 10}, base[3] = {10, 5, 3};
    return draw * scale[mode] + base[mode];
}

// The two draws a strike makes now: the charge (only when the gauge is not
// full, after a reseed from the clock) and the enemy's damage.
struct StrikeDraws {
    double charge = 0, damage = 0;
};
inline StrikeDraws strikeDraws(const World& w) {
    game::Random r = w.game.random;
    StrikeDraws d;
    if (w.s.kiai > 0) {
        r.seed(static_cast<std::uint64_t>(w.timers.now()));
        d.charge = r.next() * 10 + 1;
    }
    d.damage = enemyDamage(w.s.mode, r.next());
    return d;
}

// Strikes the monster that shows (waiting for one), with the enemy's stamina
// set so that the strike leaves it at `enemyAfter`.
inline void strikeLeaving(World& w, int enemyAfter) {
    waitForMonster(w);
    const StrikeDraws d = strikeDraws(w);
    w.s.enemyHp = static_cast<game::i16>(enemyAfter + std::llrint(d.damage));
    w.clickOn(*w.form.E[w.shownMonster()]);
    ASSERT_EQ(w.s.enemyHp, enemyAfter);
}

// The stage-clearing strike: the stamina lands at -1.
inline void clearingStrike(World& w) { strikeLeaving(w, -1); }

// A NORMAL game whose last stage clears with `final` points; its tally then
// runs on to the record check. The bonuses (time 40: 2000, vital 1500, hit
// 100, PERFECT 1000) and the strike's 10 make the rest.
inline void allClear(World& w, long long final) {
    w.startAndPlay(2);
    w.s.stage = 5;
    w.form.Sco.setCaption(std::to_string(final - 4610));
    waitForMonster(w);
    w.form.Nokori.setCaption("40");
    clearingStrike(w);
}

// Sets the charge so that a strike on the monster showing now (waiting, a
// millisecond at a time, for a moment whose draw can do it) leaves `kiai` at
// `after`. The gauge is not full before it, so the strike draws its charge.
inline void chargeTo(World& w, int after) {
    for (;;) {
        waitForMonster(w);
        w.s.kiai = 100;
        const StrikeDraws d = strikeDraws(w);
        w.s.kiai = static_cast<game::i16>(after + std::llrint(d.charge));
        if (w.s.kiai > 0) {
            ASSERT_EQ(std::llrint(w.s.kiai - d.charge), after);
            return;
        }
        w.advance(1);
    }
}

// The stamina the super attack's flurry leaves from `from`, when its last
// tick is the next tick: one draw for the struck cell, then fourteen amounts.
inline long long afterFlurry(const World& w, long long from) {
    game::Random r = w.game.random;
    r.next();
    for (int i = 0; i < 14; ++i) from = std::llrint(from - (r.next() * 6 + 1));
    return from;
}

// What a panel shows, as printed: text, place, font and colour.
inline std::vector<model::TextPrint> prints(const model::Widget& panel) {
    std::vector<model::TextPrint> out;
    for (const auto& op : panel.box().drawing())
        if (const auto* t = std::get_if<model::TextPrint>(&op)) out.push_back(*t);
    return out;
}

} // namespace steered

namespace model {
// gtest prints a mismatched print by its text and place.
inline void PrintTo(const TextPrint& t, std::ostream* os) {
    *os << '"' << t.text << "\" at (" << t.x << ", " << t.y << ") " << t.font.face << ' ' << t.font.points << " pt rgb("
        << int(t.color.r) << ", " << int(t.color.g) << ", " << int(t.color.b) << ')';
}
} // namespace model
