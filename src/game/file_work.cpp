#include "game/game.h"
#include <memory>
#include <utility>
#include <variant>

namespace game {

records::ScoreKeeper& Game::keeper() {
    // Made at the first use, with the score file as it then is.
    if (!keeper_) {
        keeper_ = std::make_unique<records::ScoreKeeper>(io.scoreFile);
        if (wakeOnFileWork_) keeper_->onDone(wakeOnFileWork_);
        if (keepFilesBy_) keeper_->keepBy(keepFilesBy_);
    }
    return *keeper_;
}

void Game::onFileWork(std::function<void()> wake) {
    wakeOnFileWork_ = std::move(wake);
    if (keeper_) keeper_->onDone(wakeOnFileWork_);
}

void Game::fileWorkDone() {
    takeFileWork();
    // A box of the game's own is up: the news waits for the end of its sequence.
    if (boxesOpen_ == 0) start(showReports());
}

void Game::keepFilesBy(std::function<bool()> begin) {
    keepFilesBy_ = std::move(begin);
    if (keeper_) keeper_->keepBy(keepFilesBy_);
}

void Game::fileStored(records::ScoreKeeper::Stored outcome, const std::string& why) {
    if (keeper_) keeper_->stored(outcome, why);
    fileWorkDone();
}

bool Game::awaitFileWork(std::chrono::milliseconds limit) {
    const bool finished = !keeper_ || keeper_->finish(limit);
    fileWorkDone();
    return finished;
}

void Game::setRecords(const records::Records& r) {
    s.hiBeginner = r.beginner;
    s.hiNormal = r.normal;
    s.hiMaster = r.master;
    if (phase() == Phase::Title) setMasterDisplay();
}

// Applies what the score file's thread has done, and queues its boxes.
void Game::takeFileWork() {
    if (!keeper_) return;
    for (auto& done : keeper_->take()) {
        if (const auto* loaded = std::get_if<records::ScoreFile::Loaded>(&done)) {
            if (loaded->problem)
                reports_.push_back("ハイスコアを読み込めませんでした。\nThe high scores could not be read.\n\n" +
                                   *loaded->problem);
            // A record set while the file was still being read is kept.
            if (loaded->exists) setRecords(recordSet_ ? records::higher(records(), loaded->values) : loaded->values);
            readPending_ = false;
            // A record the game could not yet tell from the file's is told now, if it is one.
            if (untold_ && untold_->score > recordOf(untold_->mode, loaded->values))
                reports_.insert(reports_.begin(), "ハイスコア樹立！");
            untold_.reset();
            // Records that waited in journals for another copy's lock land now.
            if (loaded->pending) keeper().save(records());
        } else if (const auto* saved = std::get_if<records::ScoreFile::Saved>(&done)) {
            // Records set by another copy of the game since start-up come back with the save.
            setRecords(records::higher(records(), saved->values));
            if (saved->failure)
                reports_.push_back("ハイスコアを保存できませんでした。\nThe high score could not be saved.\n\n" +
                                   *saved->failure);
            else if (saved->notice)
                reports_.push_back("ハイスコアを保存しました。\nThe high score was saved.\n\n" + *saved->notice);
        }
    }
}

Task Game::showReports() {
    while (!reports_.empty() && !ended_) {
        std::string text = std::move(reports_.front());
        reports_.erase(reports_.begin());
        co_await box(std::move(text), AppTitle);
    }
}

namespace {

// The player's answer to one box. The routine waits for it unless the box was
// answered inside show(). A routine destroyed while it waits (the game torn
// down behind a box) takes the answer's state with it, so a late answer does
// nothing.
class Answer {
public:
    Answer(MessageBoxService& service, const std::string& text, const std::string& title,
           std::function<void(coro::coroutine_handle<>)> resume) :
        service_(service),
        text_(text), title_(title), state_(std::make_shared<State>(State{std::move(resume)})) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(coro::coroutine_handle<> routine) {
        service_.show(text_, title_, [weak = std::weak_ptr<State>(state_)] {
            const std::shared_ptr<State> state = weak.lock();
            if (!state || state->answered) return;
            state->answered = true;
            if (state->routine) state->resume(state->routine);
        });
        if (state_->answered) return false;
        state_->routine = routine;
        return true;
    }
    void await_resume() const noexcept {}

private:
    struct State {
        std::function<void(coro::coroutine_handle<>)> resume;
        coro::coroutine_handle<> routine; // set once it waits
        bool answered = false;
    };
    MessageBoxService& service_;
    const std::string& text_;
    const std::string& title_;
    std::shared_ptr<State> state_;
};

} // namespace

Task Game::box(std::string text, std::string title) {
    if (ended_) co_return; // the run ended behind an earlier box: nothing is shown any more
    ++boxesOpen_;
    co_await Answer(io.box, text, title, [this](coro::coroutine_handle<> routine) { resume(routine); });
    --boxesOpen_;
}

void Game::start(Task routine) {
    routine.start();
    if (routine.done()) return;
    const int n = t.running();
    if (n != 0) t.hold(n);
    waiting_.push_back({std::move(routine), n});
}

void Game::resume(coro::coroutine_handle<> routine) {
    Task::resume(routine);
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (!it->routine.done()) {
            ++it;
            continue;
        }
        const int n = it->timer;
        it = waiting_.erase(it);
        if (n != 0) t.release(n);
    }
}

// A save still under way gets a last, bounded chance, and one the lock keeps
// out is kept in its journal for the next start. The windows go first then, so
// that the save holds no window on screen; with nothing left to save the run
// ends at once and its windows with it (hiding them one by one costs more than
// the whole exit under Wine). What cannot be shown in a box any more goes to
// the front-end's report, the one place left to say it.
void Game::end() {
    using Until = records::ScoreKeeper::Until;
    ended_ = true;
    t.halt();
    bool kept = !keeper_ || keeper_->finish(std::chrono::milliseconds(0), Until::Kept);
    if (!kept) {
        for (model::Window* w : {static_cast<model::Window*>(&f), form2_.get(), form3_.get()})
            if (w) w->hide();
        kept = keeper_->finish(io.fileWaitAtEnd, Until::Kept);
    }
    takeFileWork();
    if (!kept)
        io.report("the high score could not be saved in time: the score file's disk does not answer, or nothing "
                  "could be kept beside it while another copy held its lock");
    for (const std::string& report : reports_) io.report(report);
    io.quit();
}

} // namespace game
