#pragma once
// One table of cases about what each front-end does with its real windows:
// which keys the game takes, the tab order, Enter and Esc, the close command,
// the option group's arrows, the version command, and where the text of each
// face lands. Each front-end runs the same table through a small driver of
// its own, so the front-ends cannot drift apart.
#include "fixture.h"
#include "game/game.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

// An input, then what must hold after it. Inputs:
//   key K           a real key press to the widget with the focus, K one of Tab, Shift+Tab,
//                   Enter, Esc, Left, Right, Up, Down, Pad8 and Pad4 (Num Lock on), Ctrl+Q
//   click W.N       a real click on the control N of window W
//   menu End | menu Version
//   close W         the platform's close command on window W
//   activate W      the window W made the active one
//   play            START, and the countdown run out
//   time over       the clock run out in play, its boxes held open from now on
//   answer          OK on the first box still open
// Checks, separated by spaces: focus=N (the focused widget of the active
// window), shown=W, hidden=W, active=W, selected=N (an option of the main
// window), kiai=N, boxes=N (open), ended, going (not ended).
struct Step {
    std::string_view input;
    std::string_view expect;
};

struct Case {
    std::string_view name;
    std::vector<Step> steps;
};

const std::vector<Case>& cases();

// A label of each face with its widest text: its ink must lie in the label's
// box, and clear of the widget named in `clearOf` when that one shows.
struct TextCase {
    std::string_view window, label, caption, clearOf;
};

const std::vector<TextCase>& textCases();

// A rounded rectangle or a circle drawn alone: its ink is its box (a circle's:
// the square of its smaller side, centred) to the device pixel.
struct ShapeCase {
    std::string_view window, shape;
};

const std::vector<ShapeCase>& shapeCases();

// A wrapped label and the lines its text breaks into, the same at every density:
// each line's ink is where that line's, set alone on a line of its own, lies.
struct LineCase {
    std::string_view window, label, caption;
    std::vector<std::string_view> lines;
};

const std::vector<LineCase>& lineCases();

// What a front-end's test does to its real windows. Game time stays virtual.
class Driver {
public:
    virtual ~Driver() = default;
    virtual game::Game& game() = 0;
    // The boxes the game's services show, in place of the platform's.
    virtual fixture::RecordingBox& box() = 0;
    virtual void advance(game::Millis ms) = 0;
    virtual void key(std::string_view key) = 0;
    virtual void click(std::string_view window, std::string_view widget) = 0;
    virtual void menu(std::string_view command) = 0;
    virtual void close(std::string_view window) = 0;
    virtual void activate(std::string_view window) = 0;
    virtual std::string focus() = 0;
    virtual bool shown(std::string_view window) = 0;
    virtual std::string active() = 0;
    // Where the ink of one painted widget lies, drawn alone (see alone()) at
    // `scale` times the standard density, in twips of its window; only the ink
    // inside `within` counts, or all of it where that is empty.
    virtual model::Rect ink(const model::Widget& w, double scale, const model::Rect& within) = 0;
    model::Rect ink(const model::Widget& w, double scale) { return ink(w, scale, {}); }
};

// A painted widget by itself, in black (a label's text, transparent; a shape
// filled), shown, at its place in the client area of a white window of its
// own window's size: what a driver draws for ink().
std::unique_ptr<model::Window> alone(const model::Widget& w);

// Runs a case on a driver fresh from start-up; returns what failed, one line each.
std::vector<std::string> run(const Case& c, Driver& d);
std::vector<std::string> run(const TextCase& c, Driver& d, double scale);
std::vector<std::string> run(const ShapeCase& c, Driver& d, double scale);
std::vector<std::string> run(const LineCase& c, Driver& d, double scale);

// The model window of that name: Form1, or a small window once made.
model::Window* window(game::Game& g, std::string_view name);

} // namespace frontend
