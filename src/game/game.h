#pragma once
#include "game/random.h"
#include "game/services.h"
#include "game/state.h"
#include "game/timer_table.h"
#include "game/timers.h"
#include "model/form1.h"
#include "model/keys.h"
#include "records/score_file.h"
#include <functional>
#include <memory>
#include <string>

namespace game {

inline const std::string AppTitle = "GORVANTE KELDRO";

enum class EndKind { TimeOver, GameOver };

// Virtual key codes, the rules' and every front-end's.
namespace vk = model::vk;

// What the game needs from the platform besides its windows.
struct Services {
    game::SoundService& sound;
    game::MessageBoxService& box;
    records::ScoreFile& scoreFile;
    std::function<void()> quit = [] {};
    WindowHost* windows = nullptr; // none: no front-end shows the small windows
};

// Where the game stands, read off its timers and widgets: never stored.
enum class Phase { Title, Countdown, Play, SpecialMove, Results, HighScoreShown, Ended };

// The main window's handlers and routines, acting on the window model and the
// game state. Time reaches it only through the scheduler's ticks.
class Game {
public:
    Game(model::Form1& form, Scheduler& timers, Services services);
    ~Game();

    GameState s;
    Random random;

    // Events.
    void Load();
    // Every Click of every window goes through here, to the widget's handler.
    void click(model::Widget& w);
    // The mouse button on a window's client area, in twips: the Click goes to
    // the widget pressed, on release over that same widget while it is still
    // the topmost one showing there.
    void press(const model::Window& win, int x, int y);
    void release(const model::Window& win, int x, int y);
    void click(int x, int y); // a press and release at one point of the main window
    // The main window's key preview: whether the key was the game's, so that
    // it goes no further.
    bool KeyDown(int keyCode);
    void Command3_Click();           // START
    void Command2_Click();           // High Score
    void Command1_Click() { end(); } // END
    void ENd_Click() { end(); }
    void Vol_Click();
    void Atack_Click();
    void E_Click(int i);
    void Hole_Click(int i);
    void Option_Click(model::Widget& option) { option.select(); }
    void Form2_Command1_Click(); // O.K.
    void Form3_cmdOK_Click();    // OK

    // Routines.
    void Title();
    void mo();
    void Clear();
    void Score();
    std::optional<std::string> High_Score(); // the text of a box still to show, if any
    void GameEnd(EndKind kind);
    static int StagePace(int stage, int mode);

    // Timer ticks.
    void Timer1_Timer(); // spawn
    void Timer2_Timer(); // clock
    void Timer3_Timer(); // countdown
    void Timer4_Timer(); // special moves
    void Timer5_Timer(); // enemy gauge drain
    void Timer6_Timer(); // spirit gauge settle
    void Timer7_Timer(); // hit flash
    void Timer8_Timer(); // results tally
    void Timer9_Timer(); // gauge refill

    // The two values kept as captions.
    long long score() const;
    long long time() const;

    model::Form1& form() { return f; }
    model::Window* form2() { return form2_.get(); }
    model::Window* form3() { return form3_.get(); }
    Scheduler& timers() { return t; }
    bool ended() const { return ended_; }
    Phase phase() const;

private:
    // A new record once it is saved: whether the player set it, and what the save reports.
    struct RecordNews {
        bool set = false;
        std::optional<std::string> report;
    };
    RecordNews keepRecord();
    void tellRecord(const RecordNews& news);
    void setScore(long long v);
    void setTime(long long v);
    void setMasterDisplay();
    void hideMonsters();
    void hideStruck();
    void end();
    void act(int keyCode);
    records::Records records() const;
    Timer& timer(int n) { return t.timer(n); }

    model::Form1& f;
    Scheduler& t;
    Services io;
    std::unique_ptr<model::Window> form2_, form3_;
    model::Widget* pressed_ = nullptr;
    bool ended_ = false;
};

// Rounded to the nearest whole number, a half going to the even neighbour.
long long rounded(double v);
// A caption read as a number: leading spaces, a sign and digits; anything else ends it.
long long captionNumber(const std::string& text);

} // namespace game
