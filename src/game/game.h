#pragma once
#include "game/random.h"
#include "game/services.h"
#include "game/state.h"
#include "game/task.h"
#include "game/timer_table.h"
#include "game/timers.h"
#include "model/form1.h"
#include "model/keys.h"
#include "records/score_file.h"
#include "records/score_keeper.h"
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // What the game has to say once no box can show it any more (at the end of
    // the run): the front-end says it where it can, a terminal's standard error.
    std::function<void(const std::string&)> report = [](const std::string&) {};
    // How long a handler waits for the score file before the game plays on
    // and lets the work land behind it; and how long the end of the run waits.
    std::chrono::milliseconds fileWait{100}, fileWaitAtEnd{5000};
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

    // Routines. Those that return a Task wait for the player at each message
    // box: the handler starts them and returns, and the rest of the routine
    // runs when the box is answered.
    void Title();
    void mo();
    void Clear();
    Task Score();
    void High_Score();
    Task GameEnd(EndKind kind);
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
    const model::Form1& form() const { return f; }
    const model::Window* form2() const { return form2_.get(); }
    const model::Window* form3() const { return form3_.get(); }
    Scheduler& timers() { return t; }
    const Scheduler& timers() const { return t; }
    bool ended() const { return ended_; }
    // A box of the game's own is up: no input reaches the windows meanwhile.
    bool boxOpen() const { return boxesOpen_ > 0; }
    Phase phase() const;

    // The score file's work runs off this thread. `wake` is called on that
    // thread when some of it is done, and must make fileWorkDone() run on this
    // one soon after (it may show a box).
    void onFileWork(std::function<void()> wake);
    void fileWorkDone();
    // Where saves are kept by a write-back of the front-end's (the browser's
    // storage): `begin` starts one (ScoreKeeper::keepBy), and fileStored()
    // hands on its outcome, then does what fileWorkDone() does.
    void keepFilesBy(std::function<bool()> begin);
    void fileStored(records::ScoreKeeper::Stored outcome, const std::string& why = {});
    // Waits at most `limit` for every save to land, then takes what is done as
    // fileWorkDone() does; whether nothing is left.
    bool awaitFileWork(std::chrono::milliseconds limit);

private:
    // Whether the player set a new record (unless another copy of the game set a higher one meanwhile).
    bool keepRecord();
    Task tellRecord(bool set);
    Task tally();
    records::ScoreKeeper& keeper();
    void takeFileWork();
    Task showReports();
    Task box(std::string text, std::string title);
    // Runs a routine up to its first box; one left waiting is kept, with the
    // timer whose tick started it passed over, until it returns.
    void start(Task routine);
    // Goes on with a routine from its box's answer; then lets go of what returned.
    void resume(coro::coroutine_handle<> routine);
    void setRecords(const records::Records& r);
    static long long recordOf(int mode, const records::Records& r);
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
    std::unique_ptr<records::ScoreKeeper> keeper_;
    std::function<void()> wakeOnFileWork_;
    std::function<bool()> keepFilesBy_;
    std::vector<std::string> reports_; // boxes about the score file still to show, in order
    int boxesOpen_ = 0;
    struct Waiting {
        Task routine;
        int timer; // whose tick started it, or 0
    };
    std::list<Waiting> waiting_; // routines waiting for a box's answer
    bool recordSet_ = false;     // since start-up
    bool readPending_ = false;   // the start-up read has not landed yet
    struct Untold {
        int mode;
        long long score;
    };
    std::optional<Untold> untold_; // a record set before the start-up read landed, not yet told
};

// Rounded to the nearest whole number, a half going to the even neighbour.
long long rounded(double v);
// A caption read as a number: leading spaces, a sign and digits; anything else ends it.
long long captionNumber(const std::string& text);

} // namespace game
