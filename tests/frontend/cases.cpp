#include "cases.h"
#include "model/face_metrics.h"
#include <sstream>

namespace frontend {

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

model::Window* window(game::Game& g, std::string_view name) {
    if (name == "Form1") return &g.form();
    if (name == "Form2") return g.form2();
    if (name == "Form3") return g.form3();
    return nullptr;
}

std::unique_ptr<model::Window> alone(const model::Widget& label) {
    const model::Window& win = label.window();
    model::WidgetSpec spec = label;
    spec.container.clear();
    spec.rect.left = win.absolute(label).left;
    spec.rect.top = win.absolute(label).top;
    spec.opaque = false;
    spec.fore = model::rgb(0, 0, 0);
    spec.visible = true;
    return std::make_unique<model::Window>(
        model::WindowSpec{"one", "", win.clientWidth, win.clientHeight, model::rgb(255, 255, 255)},
        std::vector<model::WidgetSpec>{spec});
}

namespace {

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

void act(std::string_view input, Driver& d) {
    auto space = input.find(' ');
    if (input == "time over" || input == "answer") space = input.npos;
    const std::string_view verb = input.substr(0, space), arg = space == input.npos ? "" : input.substr(space + 1);
    if (verb == "key") d.key(arg);
    else if (verb == "menu") d.menu(arg);
    else if (verb == "close") d.close(arg);
    else if (verb == "activate") d.activate(arg);
    else if (verb == "click") {
        const auto dot = arg.find('.');
        d.click(arg.substr(0, dot), arg.substr(dot + 1));
    } else if (verb == "play") {
        d.click("Form1", "Command3");
        d.advance(4000);
    } else if (verb == "time over") {
        d.box().hold = true;
        d.game().form().Nokori.setCaption("1");
        d.advance(400);
    } else if (verb == "answer") {
        d.box().answer();
        d.advance(0);
    }
}

std::string check(std::string_view what, Driver& d) {
    const auto eq = what.find('=');
    const std::string_view name = what.substr(0, eq), want = eq == what.npos ? "" : what.substr(eq + 1);
    std::string got;
    if (name == "focus") got = d.focus();
    else if (name == "active") got = d.active();
    else if (name == "shown" || name == "hidden") {
        const bool shown = d.shown(want);
        if (shown != (name == "shown")) return std::string(want) + (shown ? " shows" : " does not show");
        return {};
    } else if (name == "selected") {
        got = (*window(d.game(), "Form1"))[want].selected ? std::string(want) : "another option";
    } else if (name == "kiai") got = std::to_string(d.game().s.kiai);
    else if (name == "ended") return d.game().ended() ? "" : "the game goes on";
    else if (name == "going") return d.game().ended() ? "the game ended" : "";
    else if (name == "boxes") got = std::to_string(d.box().openTexts().size());
    else return "unknown check " + std::string(what);
    return got == want ? "" : std::string(name) + " is \"" + got + "\", not \"" + std::string(want) + "\"";
}

} // namespace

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

std::vector<std::string> run(const TextCase& c, Driver& d, double scale) {
    game::Game& g = d.game();
    // The small windows are made the first time they are shown.
    if (!g.form2()) {
        g.Command2_Click();
        g.Form2_Command1_Click();
    }
    if (!g.form3()) g.Vol_Click();
    const model::Window& win = *window(g, c.window);
    model::Widget& label = win[c.label];
    if (!c.caption.empty()) label.setCaption(std::string(c.caption));
    const model::Rect ink = d.ink(label, scale), box = win.absolute(label);
    std::vector<std::string> failures;
    std::ostringstream where;
    where << c.window << "." << c.label << " at " << scale << "x: ink at (" << ink.left << ", " << ink.top << ") "
          << ink.width << " x " << ink.height << ", box at (" << box.left << ", " << box.top << ") " << box.width
          << " x " << box.height;
    if (ink.width <= 0) return {where.str() + ": no ink"};
    // One pixel of room each way, for antialiasing; an auto-size label is as wide as its text.
    const int room = 15;
    const model::LineMetrics m = model::lineMetrics(label.font);
    int lines = 1;
    for (char ch : label.caption) lines += ch == '\n';
    const int bottom =
        label.autoSize ? box.top + int(m.height() * model::pixels(label.font) * 15 * lines) : box.top + box.height;
    const bool inside = ink.left >= box.left - room && ink.top >= box.top - room &&
                        ink.top + ink.height <= bottom + room &&
                        (label.autoSize || ink.left + ink.width <= box.left + box.width + room);
    if (!inside) failures.push_back(where.str() + ": past its box");
    if (!c.clearOf.empty()) {
        const model::Rect o = win.absolute(win[c.clearOf]);
        const bool apart = ink.top + ink.height <= o.top + room || ink.top >= o.top + o.height - room ||
                           ink.left + ink.width <= o.left + room || ink.left >= o.left + o.width - room;
        if (!apart) failures.push_back(where.str() + ": under " + std::string(c.clearOf));
    }
    return failures;
}

} // namespace frontend
