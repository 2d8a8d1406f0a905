#include "records/score_keeper.h"
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace records {
namespace {
using namespace std::chrono_literals;
// How soon a save that found the lock held tries again.
constexpr auto RetryAfter = 25ms;
// A browser build without threads does the work at once, on the caller's
// thread: its file system lives in memory, and no other copy holds its lock.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool Threaded = false;
#else
constexpr bool Threaded = true;
#endif
} // namespace

struct ScoreKeeper::Shared {
    explicit Shared(ScoreFile f) : file(std::move(f)) {}
    ScoreFile file; // the keeper's thread alone uses it
    std::mutex m;
    std::condition_variable work, changed;
    bool loadAsked = false;
    std::optional<Records> toSave;
    bool working = false;                    // a load or save runs, outside the lock
    bool waitingOnLock = false;              // the last try found the folder's lock held
    std::optional<Records> journaled;        // what waits for the lock, kept in a journal beside the file
    std::optional<ScoreFile::Saved> keeping; // saved, its write-back under way
    Records keepingRecords;                  // what that save was asked to keep
    std::function<bool()> keepBy;
    bool retryNow = false;
    bool stop = false;
    std::vector<Done> done;
    std::function<void()> wake;
    std::thread thread;

    bool settled() const { return !working && !loadAsked && (!toSave || waitingOnLock); }
    bool finished() const { return !working && !loadAsked && !toSave && !keeping; }
    // Nothing would be lost if the program ended now: what waits for the lock is in a journal.
    bool kept() const { return finished() || (settled() && toSave && journaled == toSave); }

    // A save the lock keeps out is kept beside the file before anyone hears of
    // the record, so that a kill or the end of the program loses nothing.
    void keepAside(std::unique_lock<std::mutex>& lock) {
        if (journaled == toSave) return;
        const Records pending = *toSave;
        working = true;
        lock.unlock();
        const bool kept = !file.journal(pending);
        lock.lock();
        working = false;
        if (kept) journaled = pending;
    }

    void deliver(Done d) {
        done.push_back(std::move(d));
        changed.notify_all();
        if (wake) wake();
    }

    // Without a thread: a save the lock keeps out waits for the next call.
    void workNow() {
        if (loadAsked) {
            loadAsked = false;
            deliver(file.load());
        }
        if (!toSave || keeping) return;
        ScoreFile::Saved saved = file.store(*toSave, 0ms);
        waitingOnLock = saved.busy;
        if (saved.busy) {
            if (journaled != toSave && !file.journal(*toSave)) journaled = toSave;
            return;
        }
        if (!saved.failure && keepBy && keepBy()) {
            keepingRecords = *toSave;
            keeping = std::move(saved);
        } else {
            deliver(std::move(saved));
        }
        toSave.reset();
        journaled.reset();
    }

    // The keeper's thread. It holds the state alive, so it may outlive the keeper.
    static void run(const std::shared_ptr<Shared>& s) {
        std::unique_lock lock(s->m);
        while (!s->stop) {
            if (s->loadAsked) {
                s->loadAsked = false;
                s->working = true;
                lock.unlock();
                Done loaded = s->file.load();
                lock.lock();
                s->working = false;
                s->deliver(std::move(loaded));
            } else if (s->toSave) {
                const Records ours = *std::exchange(s->toSave, std::nullopt);
                s->working = true;
                lock.unlock();
                ScoreFile::Saved saved = s->file.store(ours, 0ms);
                lock.lock();
                s->working = false;
                if (saved.busy) {
                    s->toSave = s->toSave ? higher(*s->toSave, ours) : ours;
                    s->keepAside(lock);
                    if (s->stop) break;
                    s->waitingOnLock = true;
                    s->changed.notify_all();
                    s->work.wait_for(lock, RetryAfter, [&] { return s->stop || s->retryNow; });
                    s->retryNow = false;
                    continue;
                }
                s->waitingOnLock = false;
                // A save asked for meanwhile comes next, with its own journal if it needs one.
                if (!s->toSave) s->journaled.reset();
                s->deliver(std::move(saved));
            } else {
                s->work.wait(lock, [&] { return s->stop || s->loadAsked || s->toSave; });
            }
        }
    }
};

ScoreKeeper::ScoreKeeper(ScoreFile file) : shared_(std::make_shared<Shared>(std::move(file))) {
    if (Threaded) shared_->thread = std::thread([s = shared_] { Shared::run(s); });
}

ScoreKeeper::~ScoreKeeper() {
    if (!Threaded) return;
    bool stuck = false;
    {
        const std::lock_guard lock(shared_->m);
        shared_->stop = true;
        shared_->wake = nullptr;
        stuck = shared_->working;
    }
    shared_->work.notify_all();
    if (stuck) shared_->thread.detach();
    else shared_->thread.join();
}

void ScoreKeeper::load() {
    {
        const std::lock_guard lock(shared_->m);
        shared_->loadAsked = true;
        if (!Threaded) shared_->workNow();
    }
    shared_->work.notify_all();
}

void ScoreKeeper::save(const Records& ours) {
    {
        const std::lock_guard lock(shared_->m);
        shared_->toSave = shared_->toSave ? higher(*shared_->toSave, ours) : ours;
        // A fresh try is due at once: until it fails, the save is not waiting.
        shared_->waitingOnLock = false;
        shared_->retryNow = true;
        if (!Threaded) shared_->workNow();
    }
    shared_->work.notify_all();
}

void ScoreKeeper::settle(std::chrono::milliseconds patience) {
    // Without a thread nothing can change meanwhile.
    if (!Threaded) return;
    std::unique_lock lock(shared_->m);
    shared_->changed.wait_for(lock, patience, [&] { return shared_->settled(); });
}

bool ScoreKeeper::finish(std::chrono::milliseconds limit, Until until) {
    std::unique_lock lock(shared_->m);
    const auto done = [&] { return until == Until::Landed ? shared_->finished() : shared_->kept(); };
    if (!Threaded) {
        shared_->workNow();
        return done();
    }
    // A fresh try at once: until it fails, the save is not waiting.
    if (shared_->toSave) shared_->waitingOnLock = false;
    shared_->retryNow = true;
    shared_->work.notify_all();
    return shared_->changed.wait_for(lock, limit, done);
}

void ScoreKeeper::keepBy(std::function<bool()> begin) {
    const std::lock_guard lock(shared_->m);
    shared_->keepBy = std::move(begin);
}

void ScoreKeeper::stored(Stored outcome, const std::string& why) {
    const std::lock_guard lock(shared_->m);
    Shared& s = *shared_;
    if (!s.keeping) return;
    ScoreFile::Saved saved = *std::exchange(s.keeping, std::nullopt);
    if (outcome == Stored::ReadAgain) {
        s.toSave = s.toSave ? higher(*s.toSave, s.keepingRecords) : s.keepingRecords;
    } else {
        if (outcome == Stored::Failed) {
            saved.failure = s.file.path().filename().string() + ": " + why;
            saved.notice.reset();
        }
        s.deliver(std::move(saved));
    }
    s.workNow();
}

std::vector<ScoreKeeper::Done> ScoreKeeper::take() {
    const std::lock_guard lock(shared_->m);
    return std::exchange(shared_->done, {});
}

void ScoreKeeper::onDone(std::function<void()> wake) {
    const std::lock_guard lock(shared_->m);
    shared_->wake = std::move(wake);
}

} // namespace records
