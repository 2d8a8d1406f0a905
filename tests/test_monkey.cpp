// A random player through thousands of runs in virtual time. Whatever it
// clicks or presses, and however long it leaves a message box open, the game
// stays in one of its phases and inside its ranges, every game comes back to
// the title screen, and the score file always holds three records.
//
// Each run is one seed: a fresh program, one to three games. A failure names
// its seed; GK_MONKEY_SEED=<seed> replays that run alone and prints every event.
// GK_MONKEY_RUNS=<n> sets how many runs (fewer by default under sanitizers).
#include "fixture.h"
#include "records/records.h"
#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using game::Millis;

#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultRuns = 1000;
#else
constexpr int DefaultRuns = 3000;
#endif

// A game that has not reached the title screen after this long is stuck.
constexpr Millis GameLimit = 10 * 60 * 1000;
// The gauge drains move one unit a tick, so they stop within 200 ticks of their
// start, or within the distance they have to cover when that is longer: a super
// attack can land the enemy far below zero while its gauge still shows 150
// (150 down to -52 takes 202 ticks).
constexpr int DrainTickLimit = 200;
// The player's moves.
constexpr int KnownKeys[] = {37, 38, 39, 40, 98, 100, 102, 104};
constexpr int UnknownKeys[] = {13, 32, 65, 96, 105, 0, 27, 112};

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

enum class Phase { Title, Countdown, Play, Cleared, Results, GameEnd, None };
const char* name(Phase p) {
    static const char* names[] = {"title", "countdown", "play", "cleared", "results", "game end", "none"};
    return names[static_cast<int>(p)];
}

struct Stats {
    long runs = 0, games = 0, events = 0, ticks = 0, boxes = 0;
    long clears = 0, allClears = 0, supers = 0, heals = 0, records = 0, gameOvers = 0, timeOvers = 0;
    std::array<long, 7> deepest{}; // games by the last stage reached
    std::array<long, 3> modes{};   // games by mode
};

// The 16-bit fields, which a correct game keeps far from their limits.
struct Field {
    const char* name;
    game::i16 game::GameState::*member;
};
constexpr Field Fields16[] = {
    {"dmg", &game::GameState::dmg},
    {"dmgShown", &game::GameState::dmgShown},
    {"enemyHp", &game::GameState::enemyHp},
    {"enemyHpShown", &game::GameState::enemyHpShown},
    {"target", &game::GameState::target},
    {"stage", &game::GameState::stage},
    {"vitalBonus", &game::GameState::vitalBonus},
    {"hitCount", &game::GameState::hitCount},
    {"maxHit", &game::GameState::maxHit},
    {"kiai", &game::GameState::kiai},
    {"mode", &game::GameState::mode},
    {"readyCount", &game::GameState::readyCount},
    {"special", &game::GameState::special},
    {"specialTicks", &game::GameState::specialTicks},
    {"flashTicks", &game::GameState::flashTicks},
    {"tallyTicks", &game::GameState::tallyTicks},
    {"fillLevel", &game::GameState::fillLevel},
    {"mashCount", &game::GameState::mashCount},
};

constexpr void (game::Game::*Ticks[])() = {
    &game::Game::Timer1_Timer, &game::Game::Timer2_Timer, &game::Game::Timer3_Timer,
    &game::Game::Timer4_Timer, &game::Game::Timer5_Timer, &game::Game::Timer6_Timer,
    &game::Game::Timer7_Timer, &game::Game::Timer8_Timer, &game::Game::Timer9_Timer,
};

class Monkey {
public:
    Monkey(std::uint32_t seed, Stats& stats, bool verbose) :
        seed_(seed), rng_(seed), stats_(stats), verbose_(verbose), w_(startingRecords(rng_)) {
        // A player's style for the whole run: how often it aims, presses keys, clicks anywhere.
        // Most aim well, so many games go deep; one in ten only presses keys and waits for time over.
        aim_ = 1 - unit() * unit();
        keys_ = unit() < 0.1 ? 0.95 : 0.05 + 0.35 * unit();
        anywhere_ = 0.02 + 0.3 * unit();
        for (int n = 1; n <= game::Scheduler::Count; ++n) w_.timers.onTick(n, [this, n] { tick(n); });
        w_.timers.onChange([this] { timersChanged(); });
        w_.box.whileOpen = [this] { boxOpen(); };
        file_ = w_.dir.path / "GORVANTE.dat";
        check("start-up");
    }

    // Plays one to three games; the first broken invariant ends the run.
    void run() {
        ++stats_.runs;
        for (int games = 0; games < 3 && failure_.empty(); ++games) {
            if (games > 0 && unit() < 0.5) break;
            playOneGame();
        }
    }

    const std::string& failure() const { return failure_; }

private:
    // Some runs start with MASTER unlocked, or with records to beat.
    static std::string startingRecords(std::mt19937& rng) {
        switch (rng() % 4) {
        case 0: return " 41000  41000  0 \r\n";
        case 1: return "100,200,300";
        default: return "";
        }
    }

    double unit() { return std::uniform_int_distribution<int>(0, 999'999)(rng_) / 1e6; }
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(rng_); }

    void playOneGame() {
        // On the title screen until the game starts; START comes up by chance, or at last on purpose.
        for (int n = 0; failure_.empty() && phase() == Phase::Title; ++n) {
            if (n < 200) act();
            else pressStart();
            pause();
        }
        while (failure_.empty() && (phase() != Phase::Title || !w_.form.visible())) {
            act();
            pause();
        }
    }

    void pause() {
        const int ms = upTo(700);
        note("wait " + std::to_string(ms) + " ms");
        w_.advance(ms);
    }

    void pressStart() {
        if (!w_.form.visible()) {
            note("High Score O.K.");
            return w_.game.Form2_Command1_Click();
        }
        const model::Rect r = w_.form.absolute(w_.form.Command3);
        clickAt(r.left + r.width / 2, r.top + r.height / 2);
    }

    // One thing a player can do at this moment.
    void act() {
        ++stats_.events;
        model::Window* about = w_.game.form3();
        if (!w_.form.visible()) {
            // Only the high-score window is up; its O.K. comes after a while.
            if (unit() < 0.3) {
                note("High Score O.K.");
                w_.game.Form2_Command1_Click();
            }
        } else if (about && about->visible() && unit() < 0.2) {
            note("About OK");
            w_.game.Form3_cmdOK_Click();
        } else if (unit() < 0.02) {
            note("menu version");
            w_.game.Vol_Click();
        } else if (unit() < keys_) {
            pressKey();
        } else {
            clickSomewhere();
        }
        check("event");
    }

    void pressKey() {
        int key;
        if (unit() < 0.2) key = UnknownKeys[upTo(std::size(UnknownKeys) - 1)];
        else if (w_.s.kiai <= 0) key = KnownKeys[upTo(std::size(KnownKeys) - 1)];
        else key = unit() < 0.8 ? (unit() < 0.5 ? 38 : 104) : KnownKeys[upTo(std::size(KnownKeys) - 1)];
        note("key " + std::to_string(key));
        w_.game.KeyDown(key);
    }

    void clickSomewhere() {
        model::Form1& f = w_.form;
        const model::Widget* aimAt = nullptr;
        const int monster = f.Picture1.visible ? -1 : w_.shownMonster();
        if (f.showing(f.Atack) && unit() < 0.7) aimAt = &f.Atack;
        else if (monster >= 0 && unit() < aim_) aimAt = f.E[monster];
        else if (unit() >= anywhere_) {
            const model::Widget* places[] = {
                f.Hole[upTo(8)], f.Hole[upTo(8)], f.Hole[upTo(8)], &f.St,       &f.Hp,       &f.Spg,
                &f.Boad,         &f.Clip,         &f.Picture1,     &f.Command2, &f.Command3, &f.Command3,
                &f.Option1,      &f.Option2,      &f.Option3,      &f.Frame1,   &f.Atack,    &f.Label4};
            aimAt = places[upTo(std::size(places) - 1)];
        }
        model::Rect r{0, 0, f.clientWidth, f.clientHeight};
        if (aimAt) r = f.absolute(*aimAt);
        clickAt(std::clamp(r.left + upTo(std::max(r.width - 1, 0)), 0, f.clientWidth),
                std::clamp(r.top + upTo(std::max(r.height - 1, 0)), 0, f.clientHeight));
    }

    void clickAt(int x, int y) {
        const model::Widget* hit = w_.form.hitTest(x, y);
        if (hit == &w_.form.Command1) return note("(not END at " + std::to_string(x) + "," + std::to_string(y) + ")");
        note("click " + std::to_string(x) + "," + std::to_string(y) + " on " + (hit ? hit->name : "nothing"));
        w_.game.click(x, y);
    }

    // A modal box stays up a while, and the timers keep running behind it.
    void boxOpen() {
        ++stats_.boxes;
        const std::string& text = w_.box.shown.back().first;
        if (text == "ハイスコア樹立！") ++stats_.records;
        if (text == "GAME OVER ") ++stats_.gameOvers;
        if (text == "TIME OVER") ++stats_.timeOvers;
        ++boxDepth_;
        const int ms = upTo(3000);
        note("box \"" + text + "\" open " + std::to_string(ms) + " ms");
        check("box");
        w_.advance(ms);
        --boxDepth_;
        checkFile();
    }

    void tick(int n) {
        (w_.game.*Ticks[n - 1])();
        ++stats_.ticks;
        if (n == 5 || n == 6) ++drainTicks_[n - 5];
        check("Timer" + std::to_string(n));
    }

    // The drains count their ticks, and the distance they cover, from their last start.
    void timersChanged() {
        for (int i = 0; i < 2; ++i) {
            const bool on = w_.timer(5 + i).running();
            if (on && !drainRunning_[i]) {
                drainTicks_[i] = 0;
                drainDistance_[i] = 0;
                drainFrom_[i] = i == 0 ? w_.s.enemyHpShown : w_.s.dmgShown;
            }
            drainRunning_[i] = on;
        }
        trackDrains();
    }
    void trackDrains() {
        drainDistance_[0] = std::max(drainDistance_[0], drainFrom_[0] - w_.s.enemyHp);
        drainDistance_[1] = std::max(drainDistance_[1], w_.s.dmg - drainFrom_[1]);
    }

    // The game's own phase, held against what each phase must look like.
    Phase phase() const {
        const model::Form1& f = w_.form;
        const game::Scheduler& t = w_.timers;
        if (boxDepth_ > 0) return Phase::GameEnd;
        switch (w_.game.phase()) {
        case game::Phase::Title:
        case game::Phase::HighScoreShown: return Phase::Title;
        case game::Phase::Countdown:
            return t.timer(3).interval() == 1000 && f.Boad.visible ? Phase::Countdown : Phase::None;
        case game::Phase::Play:
        case game::Phase::SpecialMove:
            if (!f.Boad.visible && !f.Clip.visible &&
                ((t.timer(1).running() && t.timer(2).running()) || t.timer(7).enabled() || t.timer(4).enabled()))
                return Phase::Play;
            return Phase::None;
        case game::Phase::Results: {
            if (f.Boad.visible && t.timer(8).enabled()) {
                const auto said = w_.printed(f.Boad);
                if (std::find(said.begin(), said.end(), "CLEAR!") != said.end()) return Phase::Cleared;
            }
            return f.Clip.visible && t.timer(8).enabled() ? Phase::Results : Phase::None;
        }
        case game::Phase::Ended: return Phase::None;
        }
        return Phase::None;
    }

    void check(const std::string& where) {
        if (!failure_.empty()) return;
        const game::GameState& s = w_.s;
        auto within = [&](const char* what, long long v, long long lo, long long hi) {
            if (v < lo || v > hi)
                fail(where, std::string(what) + " = " + std::to_string(v) + ", outside " + std::to_string(lo) + ".." +
                                std::to_string(hi));
        };
        within("enemyHp", s.enemyHp, -300, 150);
        within("enemyHpShown", s.enemyHpShown, -300, 150);
        within("dmg", s.dmg, 0, 300);
        within("dmgShown", s.dmgShown, 0, 300);
        within("kiai", s.kiai, -10, 100);
        within("stage", s.stage, 0, 6);
        for (const Field& field : Fields16) within(field.name, s.*field.member, -19999, 19999);
        trackDrains();
        // One more tick notices a stage reset that made the two values even.
        within("Timer5 ticks since its start", drainTicks_[0], 0, std::max(DrainTickLimit, drainDistance_[0] + 1));
        within("Timer6 ticks since its start", drainTicks_[1], 0, std::max(DrainTickLimit, drainDistance_[1] + 1));

        if (s.special != special_) {
            if (s.special == 1) ++stats_.supers;
            if (s.special == 2) ++stats_.heals;
            special_ = s.special;
        }
        const Phase now = phase();
        if (now == Phase::None) fail(where, "the state matches no phase");
        if (now != phase_) {
            entered(now);
            checkFile();
        }
        if (inGame_) {
            const long long score = w_.game.score();
            if (score < lastScore_)
                fail(where, "the score fell from " + std::to_string(lastScore_) + " to " + std::to_string(score));
            lastScore_ = score;
            if (w_.timers.now() - gameStart_ > GameLimit) fail(where, "no title screen 10 minutes after START");
        }
    }

    void entered(Phase now) {
        if (phase_ == Phase::Title && now != Phase::Title) {
            inGame_ = true;
            lastScore_ = 0;
            gameStart_ = w_.timers.now();
        }
        if (now == Phase::Title && inGame_) {
            inGame_ = false;
            ++stats_.games;
            ++stats_.deepest[std::clamp<int>(w_.s.stage, 0, 6)];
            if (w_.s.stage == 6) ++stats_.allClears;
            ++stats_.modes[std::clamp<int>(w_.s.mode, 0, 2)];
        }
        if (now == Phase::Cleared) ++stats_.clears;
        phase_ = now;
    }

    // Whenever the score file is there, it holds three records. Only the record check at the end of
    // a game writes it, so it is looked at on every change of phase and when a box closes.
    void checkFile() {
        if (!failure_.empty()) return;
        // Read afresh each time: a replaced file may keep the old one's size and time.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file_, ec)) return;
        const std::string text = w_.dir.read("GORVANTE.dat");
        if (!records::parseRecords(text).whole) fail("score file", "GORVANTE.dat holds \"" + text + "\"");
    }

    void note(std::string what) {
        std::string line = "t=" + std::to_string(w_.timers.now()) + " [" + name(phase_) + "] " + what;
        if (verbose_) std::cout << line << '\n';
        trail_.push_back(std::move(line));
        if (trail_.size() > 40) trail_.erase(trail_.begin());
    }

    void fail(const std::string& where, const std::string& what) {
        if (!failure_.empty()) return;
        std::ostringstream out;
        out << "seed " << seed_ << " (replay: GK_MONKEY_SEED=" << seed_ << "), after " << where
            << " at t=" << w_.timers.now() << " in " << name(phase_) << ": " << what << "\nlast events:\n";
        for (const auto& line : trail_) out << "  " << line << '\n';
        failure_ = out.str();
    }

    std::uint32_t seed_;
    std::mt19937 rng_;
    Stats& stats_;
    bool verbose_;
    fixture::World w_;
    std::filesystem::path file_;
    double aim_ = 0, keys_ = 0, anywhere_ = 0;
    int boxDepth_ = 0;
    std::array<int, 2> drainTicks_{};
    std::array<bool, 2> drainRunning_{};
    std::array<int, 2> drainFrom_{}, drainDistance_{};
    Phase phase_ = Phase::Title;
    game::i16 special_ = 0;
    bool inGame_ = false;
    long long lastScore_ = 0;
    Millis gameStart_ = 0;
    std::vector<std::string> trail_;
    std::string failure_;
};

} // namespace

TEST(Monkey, RandomPlayersKeepEveryGameInItsPhasesAndRanges) {
    Stats stats;
    int failures = 0;
    auto runOne = [&](std::uint32_t seed, bool verbose) {
        Monkey monkey(seed, stats, verbose);
        monkey.run();
        if (!monkey.failure().empty()) {
            ADD_FAILURE() << monkey.failure();
            ++failures;
        }
    };
    // Thousands of score files are written and synced: on a RAM disk a sync costs nothing.
#ifndef _WIN32
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);
#endif
    if (const char* one = std::getenv("GK_MONKEY_SEED"); one && *one) {
        runOne(static_cast<std::uint32_t>(std::strtoul(one, nullptr, 10)), true);
        return;
    }
    const int runs = envInt("GK_MONKEY_RUNS", DefaultRuns);
    for (int i = 0; i < runs && failures < 5; ++i) runOne(static_cast<std::uint32_t>(i + 1), false);

    std::cout << stats.runs << " runs, " << stats.games << " games, " << stats.events << " player events, "
              << stats.ticks << " timer ticks, " << stats.boxes << " message boxes; " << stats.clears
              << " stages cleared, " << stats.allClears << " all clear, " << stats.gameOvers << " game over, "
              << stats.timeOvers << " time over, " << stats.records << " records, " << stats.supers
              << " super attacks, " << stats.heals << " healings; games by last stage:";
    for (int st = 1; st <= 6; ++st) std::cout << ' ' << st << ':' << stats.deepest[st];
    std::cout << "; by mode: " << stats.modes[0] << " BEGINNER, " << stats.modes[1] << " NORMAL, " << stats.modes[2]
              << " MASTER\n";

    // The players must reach every part of the game, or the invariants prove little.
    if (runs >= 300) {
        EXPECT_GT(stats.allClears, 0);
        EXPECT_GT(stats.gameOvers, 0);
        EXPECT_GT(stats.timeOvers, 0);
        EXPECT_GT(stats.records, 0);
        EXPECT_GT(stats.supers, 0);
        EXPECT_GT(stats.heals, 0);
        for (long games : stats.modes) EXPECT_GT(games, 0);
        for (int st = 1; st <= 5; ++st) EXPECT_GT(stats.deepest[st], 0) << "no game ended in stage " << st;
    }
}
