#include "game/game.h"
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
    if (boxesOpen_ == 0) showReports();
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

void Game::showReports() {
    while (!reports_.empty() && !ended_) {
        const std::string text = std::move(reports_.front());
        reports_.erase(reports_.begin());
        box(text, AppTitle);
    }
}

void Game::box(const std::string& text, const std::string& title) {
    ++boxesOpen_;
    io.box.show(text, title);
    --boxesOpen_;
}

// The windows go first, so that a save still under way holds no window on
// screen; it gets a last, bounded chance, and one the lock keeps out is kept
// in its journal for the next start. What cannot be shown in a box any more
// goes to the front-end's report, the one place left to say it.
void Game::end() {
    ended_ = true;
    t.halt();
    for (model::Window* w : {static_cast<model::Window*>(&f), form2_.get(), form3_.get()})
        if (w) w->hide();
    const bool kept = !keeper_ || keeper_->finish(io.fileWaitAtEnd, records::ScoreKeeper::Until::Kept);
    takeFileWork();
    if (!kept)
        io.report("the high score could not be saved in time: the score file's disk does not answer, or nothing "
                  "could be kept beside it while another copy held its lock");
    for (const std::string& report : reports_) io.report(report);
    io.quit();
}

} // namespace game
