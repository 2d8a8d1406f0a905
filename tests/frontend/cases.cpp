/*
 * Holds tables of checks on the game's windows and runs them through a Driver, which works the
 * game and measures the ink it draws. A scripted case goes step by step: act() carries out the
 * input, then check() tests each expectation. Text, shape and line cases instead compare the ink
 * of one widget with the place the model gives it, at a given scale. Each run() returns its
 * failures as sentences, so an empty list means the case passed. Positions are in model units, 15
 * to a pixel at scale 1.
 */
#include "cases.h"
#include "model/face_metrics.h"
#include <algorithm>
#include <cmath>
#include <sstream>

namespace frontend {

// Each step pairs an input for act() with expectations for check(), parted by spaces; an empty
// input only checks. Steps build on one another, so their order matters: in the play case kiai
// goes 100, 99, 98, 97 over Up, Down and Pad8, then stays at 97 for Left and Right.
const std::vector<Case>& cases() {
    static const std::vector<Case> table{
        {"the first focus and the tab order on the title screen pass over what the panel covers",
         {{"", "focus=Option2"},
          {"key Tab", "focus=Command2"},
          {"key Tab", "focus=Command3"},
          {"key Tab", "focus=Command1"},
          {"key Tab", "focus=Picture1"},
          {"key Tab", "focus=Option2"},
          {"key Shift+Tab", "focus=Picture1"},
          {"key Shift+Tab", "focus=Command1"}}},
        {"the arrows move the mode with the focus, wrapping round the shown options",
         {{"key Left", "focus=Option1 selected=Option1"},
          {"key Right", "focus=Option2 selected=Option2"},
          {"key Up", "focus=Option1 selected=Option1"},
          {"key Up", "focus=Option2 selected=Option2"},
          {"key Down", "focus=Option1 selected=Option1"},
          {"key Tab", "focus=Command2 selected=Option1"},
          {"key Shift+Tab", "focus=Option1"}}},
        {"in play the game's keys are the game's alone",
         {{"play", "kiai=100"},
          {"key Up", "kiai=99"},
          {"key Down", "kiai=98"},
          {"key Pad8", "kiai=97 selected=Option2"},
          {"key Left", "kiai=97 selected=Option2"},
          {"key Right", "kiai=97 selected=Option2"}}},
        {"Enter on a focused button presses it; the high-score window's O.K. takes Enter, not Esc",
         {{"key Tab", "focus=Command2"},
          {"key Enter", "shown=Form2 hidden=Form1 active=Form2 focus=Command1"},
          {"key Esc", "shown=Form2 hidden=Form1"},
          {"key Enter", "hidden=Form2 shown=Form1"}}},
        {"Enter and Esc press the About window's OK, whatever has the focus",
         {{"menu Version", "shown=Form3 active=Form3 focus=cmdOK"},
          {"key Esc", "hidden=Form3 shown=Form1"},
          {"menu Version", "shown=Form3 focus=cmdOK"},
          {"key Tab", "focus=picIcon"},
          {"key Enter", "hidden=Form3"}}},
        {"the close command is O.K. on the high-score window, OK on About, END on the main window",
         {{"click Form1.Command2", "shown=Form2 hidden=Form1"},
          {"close Form2", "hidden=Form2 shown=Form1"},
          {"menu Version", "shown=Form3"},
          {"close Form3", "hidden=Form3 shown=Form1"},
          {"close Form1", "ended"}}},
        {"the version command gives the About window the focus when it is open already",
         {{"menu Version", "active=Form3"},
          {"activate Form1", "active=Form1"},
          {"menu Version", "active=Form3 focus=cmdOK"}}},
        {"Ctrl+Q quits as END does", {{"key Ctrl+Q", "ended"}}},
        {"behind a box no key reaches the windows, and the game goes on from each answer",
         {{"play", "kiai=100"},
          {"time over", "boxes=1"},
          {"key Up", "boxes=1 kiai=100"},
          {"key Ctrl+Q", "boxes=1 going"},
          {"answer", "boxes=1"},
          {"key Down", "boxes=1 kiai=100"},
          {"key Tab", "boxes=1"},
          {"answer", "boxes=0 shown=Form1 going"},
          {"key Ctrl+Q", "ended"}}},
    };
    return table;
}

// Window, label, caption to set, and a widget the ink must keep clear of. An empty caption keeps
// the label's own text, and an empty last field skips the overlap test.
const std::vector<TextCase>& textCases() {
    static const std::vector<TextCase> table{
        {"Form1", "Label7", "　ボタンを連打しろ！", "Atack"},
        {"Form1", "Label6", "＜↑or↓＞溜める　　＜←＞スーパーアタック　　＜→＞ヒーリング", ""},
        {"Form1", "Sco", "99990", ""},
        {"Form1", "Nokori", "99", ""},
        {"Form1", "Label1", "精神力", ""},
        {"Form2", "Label1", "BEGINNER MODE", ""},
        {"Form3", "lblDescription", "", ""},
    };
    return table;
}

// These are all on Form1, which exists from the start; the run() for shapes does not make the
// small windows first.
const std::vector<ShapeCase>& shapeCases() {
    static const std::vector<ShapeCase> table{
        {"Form1", "Shape1"}, {"Form1", "Shape6"}, {"Form1", "Shape8"}, {"Form1", "Shape4"},
        {"Form1", "Shape3"}, {"Form1", "Shape2"}, {"Form1", "Shape7"},
    };
    return table;
}

// The last field lists the lines the caption should break into. The space at a break is left out,
// since it draws no ink.
const std::vector<LineCase>& lineCases() {
    static const std::vector<LineCase> table{
        {"Form1", "Label7", "　ボタンを連打しろ！", {"　ボタンを", "連打しろ！"}},
        {"Form3", "lblTitle", "GORVANTE KELDRO", {"GORVANTE KELDRO"}},
        {"Form3", "lblTitle", "GORVANTE KELDRO GORVANTE", {"GORVANTE KELDRO", "GORVANTE"}},
    };
    return table;
}

// Null for an unknown name, and for Form2 or Form3 until the game has made it, so callers that
// dereference the result need makeSmallWindows() first for those two.
model::Window* window(game::Game& g, std::string_view name) {
    if (name == "Form1") return &g.form();
    if (name == "Form2") return g.form2();
    if (name == "Form3") return g.form3();
    return nullptr;
}

// Copies the widget into a white window of the same client size, in black and made visible, so
// that what is drawn there is its ink alone. With the container cleared, its place must become the
// absolute one. Only a shape stays opaque: a label's black background would hide its black text.
std::unique_ptr<model::Window> alone(const model::Widget& w) {
    const model::Window& win = w.window();
    model::WidgetSpec spec = w;
    spec.container.clear();
    spec.rect.left = win.absolute(w).left;
    spec.rect.top = win.absolute(w).top;
    spec.opaque = w.kind == model::Kind::Shape;
    spec.fore = model::rgb(0, 0, 0);
    spec.back = model::rgb(0, 0, 0);
    spec.visible = true;
    return std::make_unique<model::Window>(
        model::WindowSpec{"one", "", win.clientWidth, win.clientHeight, model::rgb(255, 255, 255)},
        std::vector<model::WidgetSpec>{spec});
}

namespace {

// The small windows are made the first time they are shown.
void makeSmallWindows(game::Game& g) {
    // Form2 is opened and dismissed through the game's own handlers. The null checks keep a later
    // call from pressing anything again.
    if (!g.form2()) {
        g.Command2_Click();
        g.Form2_Command1_Click();
    }
    if (!g.form3()) g.Vol_Click();
}

std::string said(const model::Rect& r) {
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ") " << r.width << " x " << r.height;
    return out.str();
}

} // namespace

namespace {

// Runs of spaces yield no empty words: a space at the front is just dropped. The views point into
// the caller's text and live no longer than it does.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        const auto space = s.find(' ');
        if (space != 0) out.push_back(s.substr(0, space));
        if (space == std::string_view::npos) break;
        s.remove_prefix(space + 1);
    }
    return out;
}

// The first word is the verb and the rest its argument: "key Shift+Tab" gives "key" and
// "Shift+Tab". "time over" holds a space but is one verb, so it is kept whole.
void act(std::string_view input, Driver& d) {
    auto space = input.find(' ');
    if (input == "time over" || input == "answer") space = input.npos;
    const std::string_view verb = input.substr(0, space), arg = space == input.npos ? "" : input.substr(space + 1);
    if (verb == "key") d.key(arg);
    else if (verb == "menu") d.menu(arg);
    else if (verb == "close") d.close(arg);
    else if (verb == "activate") d.activate(arg);
    else if (verb == "click") {
        // "Form1.Command2" splits at the first dot into the window and the widget.
        const auto dot = arg.find('.');
        d.click(arg.substr(0, dot), arg.substr(dot + 1));
    } else if (verb == "play") {
        // Command3 starts the game, and 4000 ms run the countdown out, so the next step begins in
        // play.
        d.click("Form1", "Command3");
        d.advance(4000);
    } else if (verb == "time over") {
        // The hold is set before time moves, because the box opens during the advance and has to
        // stay open for the steps that follow.
        d.box().hold = true;
        d.game().form().Nokori.setCaption("1");
        d.advance(400);
    } else if (verb == "answer") {
        // This answers one box; another may open after it, which is why the box case still expects
        // boxes=1 after its first answer. The advance moves no game time.
        d.box().answer();
        d.advance(0);
    }
}

// Returns an empty string when the expectation holds, else what was found instead. "ended" and
// "going" carry no value, so they answer directly rather than through the comparison at the end.
std::string check(std::string_view what, Driver& d) {
    const auto eq = what.find('=');
    const std::string_view name = what.substr(0, eq), want = eq == what.npos ? "" : what.substr(eq + 1);
    std::string got;
    if (name == "focus") got = d.focus();
    else if (name == "active") got = d.active();
    else if (name == "shown" || name == "hidden") {
        // Both names ask the same question and differ in the answer they want: "hidden=Form1"
        // fails only if Form1 shows.
        const bool shown = d.shown(want);
        if (shown != (name == "shown")) return std::string(want) + (shown ? " shows" : " does not show");
        return {};
    } else if (name == "selected") {
        // Looks at the wanted option alone, on Form1 whichever window is active, so a failure
        // cannot name the option that is selected instead.
        got = (*window(d.game(), "Form1"))[want].selected ? std::string(want) : "another option";
    } else if (name == "kiai") got = std::to_string(d.game().s.kiai);
    else if (name == "ended") return d.game().ended() ? "" : "the game goes on";
    else if (name == "going") return d.game().ended() ? "the game ended" : "";
    else if (name == "boxes") got = std::to_string(d.box().openTexts().size());
    else return "unknown check " + std::string(what);
    return got == want ? "" : std::string(name) + " is \"" + got + "\", not \"" + std::string(want) + "\"";
}

} // namespace

// A failed step does not stop the case; later steps still run on the state it left, so one fault
// may be reported several times. Steps are numbered from 1.
std::vector<std::string> run(const Case& c, Driver& d) {
    std::vector<std::string> failures;
    int n = 0;
    for (const Step& s : c.steps) {
        ++n;
        if (!s.input.empty()) act(s.input, d);
        for (std::string_view what : words(s.expect))
            if (std::string f = check(what, d); !f.empty())
                failures.push_back("step " + std::to_string(n) + " (" + std::string(s.input) + "): " + f);
    }
    return failures;
}

// Measures the label's ink at this scale and tests it against its box and, if one is named,
// against a neighbour. A caption set here stays on the label in the driver's game.
std::vector<std::string> run(const TextCase& c, Driver& d, double scale) {
    game::Game& g = d.game();
    makeSmallWindows(g);
    const model::Window& win = *window(g, c.window);
    model::Widget& label = win[c.label];
    if (!c.caption.empty()) label.setCaption(std::string(c.caption));
    const model::Rect ink = d.ink(label, scale), box = win.absolute(label);
    std::vector<std::string> failures;
    std::ostringstream where;
    where << c.window << "." << c.label << " at " << scale << "x: ink at (" << ink.left << ", " << ink.top << ") "
          << ink.width << " x " << ink.height << ", box at (" << box.left << ", " << box.top << ") " << box.width
          << " x " << box.height;
    // An empty rectangle could pass the tests below by its position alone, so missing ink is a
    // failure by itself.
    if (ink.width <= 0) return {where.str() + ": no ink"};
    // One pixel of room each way, for antialiasing; an auto-size label is as wide as its text.
    const int room = 15;
    const model::LineMetrics m = model::lineMetrics(label.font);
    int lines = 1;
    for (char ch : label.caption) lines += ch == '\n';
    // An auto-size label's height comes from its lines, not its stored rectangle: two lines of a
    // 10 pixel font with a line height of 1.2 make 1.2 * 10 * 15 * 2 = 360 units.
    const int bottom =
        label.autoSize ? box.top + int(m.height() * model::pixels(label.font) * 15 * lines) : box.top + box.height;
    const bool inside = ink.left >= box.left - room && ink.top >= box.top - room &&
                        ink.top + ink.height <= bottom + room &&
                        (label.autoSize || ink.left + ink.width <= box.left + box.width + room);
    if (!inside) failures.push_back(where.str() + ": past its box");
    if (!c.clearOf.empty()) {
        const model::Rect o = win.absolute(win[c.clearOf]);
        // One separating side is enough, and the two may overlap by up to a pixel: ink ending at
        // 310 is clear of a widget starting at 300, as 310 <= 315.
        const bool apart = ink.top + ink.height <= o.top + room || ink.top >= o.top + o.height - room ||
                           ink.left + ink.width <= o.left + room || ink.left >= o.left + o.width - room;
        if (!apart) failures.push_back(where.str() + ": under " + std::string(c.clearOf));
    }
    return failures;
}

} // namespace frontend

namespace frontend {

// Compares the four edges of the drawn ink with those the model gives, so a wrong size shows as
// well as a wrong place.
std::vector<std::string> run(const ShapeCase& c, Driver& d, double scale) {
    const model::Window& win = *window(d.game(), c.window);
    const model::Widget& shape = win[c.shape];
    model::Rect want = win.absolute(shape);
    if (shape.shape == model::ShapeKind::Circle) {
        // Centred on whole device pixels.
        const int side = std::min(want.width, want.height);
        // The spare room is halved, rounded down to a device pixel and turned back into units: 100
        // spare units at scale 1 give 50 / 15 = 3.3, so 3 pixels or 45 units.
        auto centred = [&](int room) { return int(std::floor(room / 2.0 * scale / 15) * 15 / scale); };
        want = {want.left + centred(want.width - side), want.top + centred(want.height - side), side, side};
    }
    const model::Rect got = d.ink(shape, scale);
    // Each edge within half a device pixel of its place, or within one where
    // that place falls inside a device pixel.
    auto near = [&](int got, int want) {
        // At scale 1.5 an edge at 150 units lies on device pixel 15 exactly and may be off by less
        // than 5 units; one at 155 lies at 15.5 and may be off by less than 10.
        const double device = want * scale / 15;
        const double room = 15 / scale * (device == std::floor(device) ? 0.5 : 1);
        return std::abs(got - want) < room;
    };
    if (near(got.left, want.left) && near(got.top, want.top) && near(got.left + got.width, want.left + want.width) &&
        near(got.top + got.height, want.top + want.height))
        return {};
    std::ostringstream where;
    where << c.window << "." << c.shape << " at " << scale << "x: ink at " << said(got) << ", not " << said(want)
          << " (" << got.width * scale / 15 << " x " << got.height * scale / 15 << " device pixels, not "
          << want.width * scale / 15 << " x " << want.height * scale / 15 << ")";
    return {where.str()};
}

// Draws the expected lines as a second label with the breaks written in, then compares its ink
// with the real label's, one line-high band at a time. This tests where the text breaks without
// needing to know any glyph widths.
std::vector<std::string> run(const LineCase& c, Driver& d, double scale) {
    game::Game& g = d.game();
    makeSmallWindows(g);
    const model::Window& win = *window(g, c.window);
    model::Widget& label = win[c.label];
    label.setCaption(std::string(c.caption));
    // The lines as they should break, each set on a line of its own.
    model::WidgetSpec set = label;
    // The second window has no containers, so the copy takes the absolute position; both labels
    // then lie at the same place and the same bands fit both.
    set.container.clear();
    set.rect.left = win.absolute(label).left;
    set.rect.top = win.absolute(label).top;
    // With wrapping off, only the line feeds joined in below can break the copy.
    set.wrap = false;
    set.caption.clear();
    for (std::string_view l : c.lines) set.caption += (set.caption.empty() ? "" : "\n") + std::string(l);
    const model::Window broken(model::WindowSpec{win.name, "", win.clientWidth, win.clientHeight, win.back}, {set});
    const model::Widget& want = *broken.widgets().front();
    const model::LineMetrics m = model::lineMetrics(label.font);
    const double lineHeight = m.height() * model::pixels(label.font) * 15;
    std::vector<std::string> failures;
    // Goes one band past the last expected line, where no ink is wanted, so text that breaks into
    // too many lines is caught.
    for (std::size_t i = 0; i <= c.lines.size(); ++i) {
        // Each top is rounded from the full product, so rounding does not add up: with lines of
        // 202.5 units the third band starts at 405, not at 2 * 203 = 406.
        const model::Rect band{0, set.rect.top + int(std::lround(double(i) * lineHeight)), win.clientWidth,
                               int(std::lround(lineHeight))};
        const model::Rect got = d.ink(label, scale, band);
        const model::Rect expected = i < c.lines.size() ? d.ink(want, scale, band) : model::Rect{};
        const double room = 15 / scale;
        // Only left edge and width are compared, to within one device pixel; the band already
        // fixes the height at which the ink is sought.
        const bool same = (got.width <= 0 && expected.width <= 0) ||
                          (std::abs(got.left - expected.left) <= room && std::abs(got.width - expected.width) <= room);
        if (same) continue;
        std::ostringstream where;
        where << c.window << "." << c.label << " at " << scale << "x, line " << i + 1 << ": ink at " << said(got)
              << ", where \"" << (i < c.lines.size() ? c.lines[i] : "") << "\" lies at " << said(expected);
        failures.push_back(where.str());
    }
    return failures;
}

} // namespace frontend
