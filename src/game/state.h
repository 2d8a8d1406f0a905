#pragma once
#include <cstdint>

namespace game {

using i16 = std::int16_t;
using i32 = std::int32_t;

// Every variable of a game; all zero at program start. The 16-bit fields wrap as
// 16-bit integers. The score and the time live in the captions of Sco and Nokori.
struct GameState {
    i16 dmg = 0, dmgShown = 0;
    i16 enemyHp = 0, enemyHpShown = 0;
    i16 target = 0;
    i16 stage = 0;
    i16 vitalBonus = 0;
    i16 hitCount = 0, maxHit = 0;
    i16 kiai = 0;
    i32 hiBeginner = 0, hiNormal = 0, hiMaster = 0;
    i16 mode = 0;
    i16 readyCount = 0;
    i16 special = 0, specialTicks = 0;
    i16 flashTicks = 0;
    i16 tallyTicks = 0;
    i16 fillLevel = 0;
    i16 mashCount = 0;
};

// Stores an int in a 16-bit field with 16-bit wrap-around.
constexpr i16 w16(long long v) { return static_cast<i16>(static_cast<std::uint16_t>(v)); }

} // namespace game
