#pragma once

namespace game {

// The main window's nine timers, by the number the rules give each
// (Timer1 to Timer9), and the intervals of the timer table, in ms.
constexpr int SpawnTimer = 1;       // a monster moves on; its interval is the stage's pace
constexpr int ClockTimer = 2;       // the time left counts down
constexpr int CountdownTimer = 3;   // READY? and GO!
constexpr int SpecialTimer = 4;     // the super attack and the healing
constexpr int EnemyGaugeTimer = 5;  // the enemy's gauge drains to its value
constexpr int SpiritGaugeTimer = 6; // the spirit gauge settles to its value
constexpr int FlashTimer = 7;       // the struck monster's flash
constexpr int TallyTimer = 8;       // the results tally
constexpr int RefillTimer = 9;      // the gauges refill at a stage's start

constexpr int ClockInterval = 400;
constexpr int CountdownInterval = 1000;
constexpr int SpecialInterval = 100;
constexpr int EnemyGaugeInterval = 50;
constexpr int SpiritGaugeInterval = 50;
constexpr int FlashInterval = 100;
constexpr int TallyInterval = 2000;
constexpr int RefillInterval = 1;

} // namespace game
