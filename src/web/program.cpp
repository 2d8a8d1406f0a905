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
    started_(emscripten_get_now()), clock_(std::move(standIns.clock)), box_([this] { waitInBox(); }),
    // The clock's wake-up is the page's: pump() returns when it is due. The
    // score file's news comes back with the storage's write-back.
    assembly_(game::Platform{
        .sound = standIns.sound ? *standIns.sound : sound_,
        .box = standIns.box ? *standIns.box : box_,
        .windows = this,
        .recordsFolder = std::move(recordsFolder),
        .clock = [this] { return now(); },
        .quit = [] { gk_closing_screen(); },
        .keepFilesBy = [] { return gk_storage_write_back() != 0; },
        .report = [](const std::string& text) { std::fprintf(stderr, "GORVANTE KELDRO: %s\n", text.c_str()); }}),
    input_(assembly_.door) {
    views_.push_back(std::make_unique<ClientView>(MainId, assembly_.form));
    input_.shown(*views_.front());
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

// The window the keys go to: the one the player last pressed in or that last
// opened, while it is showing; else the main window.
ClientView& Program::active() const {
    ClientView* v = view(activeId_);
    if (v && v->model().visible()) return *v;
    for (const auto& w : views_)
        if (w->id() != MainId && w->model().visible()) return *w;
    return *views_.front();
}

double Program::pump() {
    if (!loaded_) {
        loaded_ = true;
        assembly_.start();
    }
    input_.tick();
    handleInput(false);
    paint();
    return untilDue();
}

void Program::handleInput(bool inBox) {
    double e[7];
    while (gk_take_input(e) != 0)
        // Behind a modal box no input reaches the windows; they are repainted
        // all the same, and the score file's news is taken.
        if (!inBox || static_cast<int>(e[0]) == Repaint || static_cast<int>(e[0]) == FileWork) input(e);
}

void Program::input(const double* e) {
    const int x = static_cast<int>(std::lround(e[2] * TwipsPerPixel));
    const int y = static_cast<int>(std::lround(e[3] * TwipsPerPixel));
    ClientView* v = view(static_cast<int>(e[1]));
    switch (static_cast<int>(e[0])) {
    case Press:
        if (!v) break;
        activeId_ = v->id();
        input_.press(*v, x, y);
        break;
    case Release:
        if (v) input_.release(*v, x, y);
        break;
    case Key:
        if (const int vk = virtualKey(static_cast<int>(e[4]))) input_.key(active(), vk, e[5] != 0, e[6] != 0);
        break;
    case MenuEnd: input_.menu(game::Menu::End); break;
    case MenuVersion:
        input_.menu(game::Menu::Version);
        // The About window takes the keys, also when it was open already.
        activeId_ = AboutId;
        break;
    case Repaint:
        for (const auto& w : views_) w->update();
        break;
    case FileWork: stored(static_cast<int>(e[2])); break;
    case Activate:
        // A button or an option of the screen reader's mirror, pressed.
        if (v && e[2] >= 0 && e[2] < static_cast<double>(v->model().widgets().size())) {
            activeId_ = v->id();
            input_.activate(*v, *v->model().widgets()[static_cast<std::size_t>(e[2])]);
        }
        break;
    default: break;
    }
    // A window the input opened takes the keys.
    for (const auto& w : views_)
        if (w->id() != MainId && w->model().visible() && !w->controls.focus) {
            input_.shown(*w);
            activeId_ = w->id();
        }
}

void Program::stored(int outcome) {
    using Stored = records::ScoreKeeper::Stored;
    if (outcome != WriteFailed)
        return assembly_.door.fileStored(outcome == WriteKept ? Stored::Kept : Stored::ReadAgain);
    char* why = gk_storage_failure();
    assembly_.door.fileStored(Stored::Failed, why);
    std::free(why);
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

// One turn of a modal box's wait: asleep until the next timer is due or the
// page has news (an answer, an input), then every timer goes on ticking (the
// one whose handler opened the box is passed over by the scheduler), and the
// windows are repainted.
void Program::waitInBox() {
    paint();
    gk_wait(untilDue());
    input_.tick();
    handleInput(true);
    paint();
}

} // namespace webui
