// The page's game: one Program, entered only through webui_pump.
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
// The one entry point: the page calls it again when it returns (or, if it
// suspended, once its Promise settles), after the ms it returns, or on input.
EMSCRIPTEN_KEEPALIVE double webui_pump() {
    if (!program) program = std::make_unique<webui::Program>(recordsFolder());
    return program->pump();
}
}

int main() { return 0; }
