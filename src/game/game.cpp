/*
 * Wires the nine timers to their handlers and turns mouse input into Clicks. press keeps the
 * widget hit in pressed_, release takes it back and calls click, which finds the handler by the
 * widget's address. The score and time are kept only as captions, so reading one parses its text.
 * Once end sets ended_, click does nothing and phase reports the end whatever the windows show.
 */
#include "game/game.h"
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

namespace game {

long long rounded(double v) { return std::llrint(v); }

// A space, then -12, then letters gives -12; empty text, or text that does not begin with a
// number, gives 0.
long long captionNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    long long v = 0;
    // The bound is tested before each digit is added, so v stays below 10,000,000,000,000 and
    // cannot overflow. The cast is needed because isdigit is undefined for negative char values.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && v < 1'000'000'000'000; ++i)
        v = v * 10 + (text[i] - '0');
    return negative ? -v : v;
}

Game::Game(model::Form1& form, Scheduler& timers, Services services) : f(form), t(timers), io(std::move(services)) {
    // Design state of the nine timers.
    for (int n : {SpecialTimer, EnemyGaugeTimer, SpiritGaugeTimer, FlashTimer, TallyTimer, RefillTimer})
        timer(n).setEnabled(false);
    // These are enabled but get no interval here; Timer3_Timer sets the intervals as a countdown
    // begins and ends.
    for (int n : {SpawnTimer, ClockTimer, CountdownTimer}) timer(n).setEnabled(true);
    timer(SpecialTimer).setInterval(SpecialInterval);
    timer(EnemyGaugeTimer).setInterval(EnemyGaugeInterval);
    timer(SpiritGaugeTimer).setInterval(SpiritGaugeInterval);
    timer(FlashTimer).setInterval(FlashInterval);
    timer(TallyTimer).setInterval(TallyInterval);
    timer(RefillTimer).setInterval(RefillInterval);
    // The handlers capture this, so the Game must stay alive and at the same address for as long
    // as the scheduler can tick.
    t.onTick(SpawnTimer, [this] { Timer1_Timer(); });
    t.onTick(ClockTimer, [this] { Timer2_Timer(); });
    t.onTick(CountdownTimer, [this] { Timer3_Timer(); });
    t.onTick(SpecialTimer, [this] { Timer4_Timer(); });
    t.onTick(EnemyGaugeTimer, [this] { Timer5_Timer(); });
    t.onTick(SpiritGaugeTimer, [this] { Timer6_Timer(); });
    t.onTick(FlashTimer, [this] { Timer7_Timer(); });
    t.onTick(TallyTimer, [this] { Timer8_Timer(); });
    t.onTick(RefillTimer, [this] { Timer9_Timer(); });
}

Game::~Game() = default;

long long Game::score() const { return captionNumber(f.Sco.caption); }
long long Game::time() const { return captionNumber(f.Nokori.caption); }
void Game::setScore(long long v) { f.Sco.setCaption(std::to_string(v)); }
void Game::setTime(long long v) { f.Nokori.setCaption(std::to_string(v)); }

void Game::hideMonsters() {
    for (auto* e : f.E) e->hide();
}
void Game::hideStruck() {
    for (auto* p : f.Spic) p->hide();
}

// A click goes to the topmost showing widget under it; one without a Click
// handler (a label, a shown struck picture, a panel) swallows it. A press that
// slides off its widget, or whose widget was hidden or covered meanwhile, is lost.
void Game::press(const model::Window& win, int x, int y) { pressed_ = win.visible() ? win.hitTest(x, y) : nullptr; }

void Game::release(const model::Window& win, int x, int y) {
    // Cleared before any test, so one press gives at most one Click, wherever the release lands.
    model::Widget* w = std::exchange(pressed_, nullptr);
    if (w && win.visible() && &w->window() == &win && win.hitTest(x, y) == w) click(*w);
}

void Game::click(int x, int y) {
    press(f, x, y);
    release(f, x, y);
}

void Game::click(model::Widget& w) {
    if (ended_ || !w.clickable) return;
    // Each small window has a single handler, so any clickable widget in it leads there. Both
    // windows are made on first use, hence the null tests.
    if (form2_ && &w.window() == form2_.get()) return Form2_Command1_Click();
    if (form3_ && &w.window() == form3_.get()) return Form3_cmdOK_Click();
    for (int i = 0; i < 9; ++i) {
        if (&w == f.E[i]) return E_Click(i);
        if (&w == f.Hole[i]) return Hole_Click(i);
    }
    if (&w == &f.Command3) return Command3_Click();
    if (&w == &f.Command2) return Command2_Click();
    if (&w == &f.Command1) return Command1_Click();
    if (&w == &f.Atack) return Atack_Click();
    if (w.kind == model::Kind::Option) return Option_Click(w);
}

// The order matters: the high-score window leaves the title panel behind it,
// and a strike during healing may clear the stage.
Phase Game::phase() const {
    if (ended_) return Phase::Ended;
    if (form2_ && form2_->visible()) return Phase::HighScoreShown;
    if (f.Picture1.visible) return Phase::Title;
    if (f.Clip.visible || t.timer(TallyTimer).enabled()) return Phase::Results;
    if (t.timer(SpecialTimer).enabled()) return Phase::SpecialMove;
    // The constructor leaves the countdown timer enabled, so its interval, which Timer3_Timer sets
    // to 0 once play starts, tells whether a countdown is running.
    if (t.timer(CountdownTimer).interval() == CountdownInterval || f.Boad.visible) return Phase::Countdown;
    return Phase::Play;
}

void Game::end() {
    ended_ = true;
    t.halt();
    io.quit();
}

} // namespace game
