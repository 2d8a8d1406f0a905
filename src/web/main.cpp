// The page's game: one Program, which the page calls whenever it likes. Each
// call returns the ms until the next timer is due (-1: none), for the page's
// one timer.
#include "web/program.h"
#include <emscripten.h>
#include <filesystem>
#include <memory>

namespace {
std::unique_ptr<webui::Program> program;

// Where GORVANTE.dat is kept in the browser: the page's folder in memory,
// loaded from IndexedDB before the game starts and written back after each save.
std::filesystem::path recordsFolder() { return "/save"; }
} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE double webui_start() {
    program = std::make_unique<webui::Program>(recordsFolder());
    return program->start();
}
// Lengths are CSS pixels of the window's client area.
EMSCRIPTEN_KEEPALIVE double webui_press(int window, double x, double y) { return program->press(window, x, y); }
EMSCRIPTEN_KEEPALIVE double webui_release(int window, double x, double y) { return program->release(window, x, y); }
// A key by its DOM key code.
EMSCRIPTEN_KEEPALIVE double webui_key(int code, int shift, int ctrl) {
    return program->key(code, shift != 0, ctrl != 0);
}
EMSCRIPTEN_KEEPALIVE double webui_menu(int command) { return program->menu(static_cast<webui::MenuCommand>(command)); }
// A widget (its index in the window) pressed from the screen reader's mirror.
EMSCRIPTEN_KEEPALIVE double webui_activate(int window, int widget) { return program->activate(window, widget); }
EMSCRIPTEN_KEEPALIVE double webui_tick() { return program->tick(); }
EMSCRIPTEN_KEEPALIVE double webui_answered(int box) { return program->answered(box); }
// How the score folder's write-back ended (webui::WriteBack).
EMSCRIPTEN_KEEPALIVE double webui_stored(int outcome) { return program->stored(outcome); }
// The page's size or density changed: every window painted afresh.
EMSCRIPTEN_KEEPALIVE double webui_repaint() { return program->repaint(); }
}
