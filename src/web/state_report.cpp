/*
 * Puts the game's state into one JSON object, built up as a string in a single pass with no JSON
 * library. The numbers and flags are read straight from the game and its windows, the board's
 * printed texts come from its recorded drawing operations, and the monsters are given by their
 * centres. It only reads the game.
 */
#include "web/state_report.h"
#include "model/picture_box.h"
#include "web/look.h"
#include <cstdio>

namespace webui {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            // The escape replaces the raw newline, so the append below must be skipped.
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string number(double v) {
    // Ample for %g: a long result such as -1.23457e-308 takes 13 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

namespace {

std::string printed(const model::Widget& w) {
    std::string out = "[";
    // Operations other than text are passed over; a length above 1 means a text already follows
    // the bracket, so a comma is due.
    for (const model::DrawOp& op : w.box().drawing())
        if (const auto* t = std::get_if<model::TextPrint>(&op))
            out += (out.size() > 1 ? "," : "") + jsonString(t->text);
    return out + "]";
}

} // namespace

std::string stateReport(const game::Game& game) {
    const model::Form1& f = game.form();
    const auto flag = [](bool b) { return b ? "true" : "false"; };
    std::string json = "{\"phase\":" + std::to_string(static_cast<int>(game.phase())) +
                       ",\"score\":" + std::to_string(game.score()) + ",\"time\":" + std::to_string(game.time()) +
                       ",\"kiai\":" + std::to_string(game.s.kiai) + ",\"stage\":" + std::to_string(game.s.stage) +
                       ",\"clock\":" + std::to_string(game.timers().now()) + ",\"ended\":" + flag(game.ended()) +
                       ",\"boad\":" + (f.Boad.visible ? printed(f.Boad) : "[]") + ",\"monsters\":[";
    // Hidden monsters are skipped, so the index can't tell whether a comma is needed, and a place
    // in the array doesn't tell which monster it is.
    bool first = true;
    for (int i = 0; i < 9; ++i) {
        const model::Widget& e = *f.E[i];
        if (!e.visible) continue;
        json += std::string(first ? "" : ",") + "[" + number(px(e.rect.left + e.rect.width / 2.0)) + "," +
                number(px(e.rect.top + e.rect.height / 2.0)) + "]";
        first = false;
    }
    // Either window may not exist yet; a null one reports false, just like a hidden one.
    json += std::string("],\"form2\":") + flag(game.form2() && game.form2()->visible()) +
            ",\"form3\":" + flag(game.form3() && game.form3()->visible()) + "}";
    return json;
}

} // namespace webui
