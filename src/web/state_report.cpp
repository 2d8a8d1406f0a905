#include "web/state_report.h"
#include "model/picture_box.h"
#include "web/look.h"
#include <sstream>

namespace webui {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

namespace {

std::string printed(const model::Widget& w) {
    std::string out = "[";
    for (const model::DrawOp& op : w.box().drawing())
        if (const auto* t = std::get_if<model::TextPrint>(&op))
            out += (out.size() > 1 ? "," : "") + jsonString(t->text);
    return out + "]";
}

} // namespace

std::string stateReport(const game::Game& game) {
    const model::Form1& f = game.form();
    std::ostringstream json;
    json << "{\"phase\":" << static_cast<int>(game.phase()) << ",\"score\":" << game.score()
         << ",\"time\":" << game.time() << ",\"kiai\":" << game.s.kiai << ",\"stage\":" << game.s.stage
         << ",\"clock\":" << game.timers().now() << ",\"ended\":" << (game.ended() ? "true" : "false")
         << ",\"boad\":" << (f.Boad.visible ? printed(f.Boad) : "[]") << ",\"monsters\":[";
    bool first = true;
    for (int i = 0; i < 9; ++i) {
        const model::Widget& e = *f.E[i];
        if (!e.visible) continue;
        json << (first ? "" : ",") << "[" << px(e.rect.left + e.rect.width / 2.0) << ","
             << px(e.rect.top + e.rect.height / 2.0) << "]";
        first = false;
    }
    json << "],\"form2\":" << (game.form2() && game.form2()->visible() ? "true" : "false")
         << ",\"form3\":" << (game.form3() && game.form3()->visible() ? "true" : "false") << "}";
    return json.str();
}

} // namespace webui
