#include "web/program.h"
#include "web/accessibility.h"
#include "web/key_map.h"
#include "web/look.h"
#include "web/page.h"
#include "web/state_report.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <emscripten.h>

namespace webui {
namespace {
// Ids of the page's windows.
constexpr int MainId = 1, HighScoreId = 2, AboutId = 3;
} // namespace

Program::Program(std::filesystem::path recordsFolder, StandIns standIns) :
    started_(emscripten_get_now()), clock_(std::move(standIns.clock)),
    // The clock's wake-up is the page's: each call returns when it is due.
    // The score file's news comes back with the storage's write-back.
    assembly_(game::Platform{
        .sound = standIns.sound ? *standIns.sound : sound_,
        .box = standIns.box ? *standIns.box : box_,
        .windows = this,
        .recordsFolder = std::move(recordsFolder),
        .clock = [this] { return now(); },
        .quit = [] { gk_closing_screen(); },
        .keepFilesBy = [] { return gk_storage_write_back() != 0; },
        .report = [](const std::string& text) { std::fprintf(stderr, "GORVANTE KELDRO: %s\n", text.c_str()); }}),
    input_(assembly_.door, [this](const model::Window& win) { return viewOf(win); }) {
    views_.push_back(std::make_unique<ClientView>(MainId, assembly_.form));
    views_.front()->controls.focus = input_.door().focus(assembly_.form);
}

Program::~Program() = default;

long long Program::now() const { return clock_ ? clock_() : std::llround(emscripten_get_now() - started_); }

// The high-score window stands alone, since the main window hides behind it;
// the About window stays above the main window.
void Program::form2Created(model::Window& highScore) {
    views_.push_back(std::make_unique<ClientView>(HighScoreId, highScore));
}
void Program::form3Created(model::Window& about) { views_.push_back(std::make_unique<ClientView>(AboutId, about)); }

ClientView* Program::view(int id) const {
    for (const auto& v : views_)
        if (v->id() == id) return v.get();
    return nullptr;
}

ClientView* Program::viewOf(const model::Window& win) const {
    for (const auto& v : views_)
        if (&v->model() == &win) return v.get();
    return nullptr;
}

// The window the keys go to: the one the door says, else the main window.
ClientView& Program::active() {
    ClientView* v = input_.door().active() ? viewOf(*input_.door().active()) : nullptr;
    return v ? *v : *views_.front();
}

void Program::activate(int id) {
    if (ClientView* v = view(id)) input_.door().activate(v->model());
}

double Program::start() {
    assembly_.start();
    return after();
}

// Behind a box of the game's no press reaches a window, so none moves its focus either.
double Program::press(int id, double x, double y) {
    if (ClientView* v = view(id); v && !assembly_.game.boxOpen()) {
        input_.press(*v, static_cast<int>(std::lround(x * TwipsPerPixel)),
                     static_cast<int>(std::lround(y * TwipsPerPixel)));
    }
    return after();
}

double Program::release(int id, double x, double y) {
    if (ClientView* v = view(id))
        input_.release(*v, static_cast<int>(std::lround(x * TwipsPerPixel)),
                       static_cast<int>(std::lround(y * TwipsPerPixel)));
    return after();
}

double Program::key(int code, bool shift, bool ctrl) {
    if (const int vk = virtualKey(code)) input_.key(active(), vk, shift, ctrl);
    return after();
}

double Program::menu(MenuCommand command) {
    input_.menu(command == MenuCommand::End ? game::Menu::End : game::Menu::Version);
    return after();
}

double Program::activate(int id, int widget) {
    ClientView* v = view(id);
    if (v && !assembly_.game.boxOpen() && widget >= 0 &&
        static_cast<std::size_t>(widget) < v->model().widgets().size()) {
        input_.activate(*v->model().widgets()[static_cast<std::size_t>(widget)]);
    }
    return after();
}

double Program::tick() {
    input_.tick();
    return after();
}

// The answer goes through the door (game::Assembly's box), the timers caught up first.
double Program::answered(int box) {
    box_.answer(box);
    return after();
}

double Program::stored(int outcome) {
    using Stored = records::ScoreKeeper::Stored;
    if (outcome != WriteFailed) {
        assembly_.door.fileStored(outcome == WriteKept ? Stored::Kept : Stored::ReadAgain);
    } else {
        char* why = gk_storage_failure();
        assembly_.door.fileStored(Stored::Failed, why);
        std::free(why);
    }
    return after();
}

double Program::repaint() {
    for (const auto& w : views_) w->update();
    return after();
}

double Program::after() {
    paint();
    return untilDue();
}

void Program::paint() {
    // The screen reader's mirror of a window follows its picture.
    for (const auto& v : views_)
        if (v->paintIfChanged()) gk_reading(v->id(), accessibleReading(v->model()).c_str());
    gk_state(stateReport(assembly_.door.game()).c_str());
}

double Program::untilDue() const {
    const std::optional<game::Millis> due = assembly_.door.nextWake();
    return due ? std::max<double>(0, static_cast<double>(*due - now())) : -1;
}

} // namespace webui
