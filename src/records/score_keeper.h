#pragma once
#include "records/score_file.h"
#include <chrono>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace records {

// The score file's work on a thread of its own, so that neither a slow disk
// nor another copy of the game holding the folder's lock holds up the game.
// Work is done in the order it was asked for; a save that the lock keeps out
// is tried again until it lands, together with any save asked for meanwhile,
// and is kept in a journal beside the file meanwhile.
class ScoreKeeper {
public:
    using Done = std::variant<ScoreFile::Loaded, ScoreFile::Saved>;

    explicit ScoreKeeper(ScoreFile file);
    // A save still waiting for the lock is given up; one under way on a slow
    // disk finishes on its own (the replace is atomic either way).
    ~ScoreKeeper();
    ScoreKeeper(const ScoreKeeper&) = delete;
    ScoreKeeper& operator=(const ScoreKeeper&) = delete;

    void load();
    // Per mode the higher of `ours` and any save still waiting.
    void save(const Records& ours);

    // Waits at most `patience` until what was asked for is done, or waits only
    // for another copy to let go of the lock.
    void settle(std::chrono::milliseconds patience);
    // Waits at most `limit` until every save has landed, trying the lock
    // meanwhile, or with `Kept`, until each has landed or, after one more try
    // at the lock, is kept in a journal; whether that is so.
    enum class Until { Landed, Kept };
    bool finish(std::chrono::milliseconds limit, Until until = Until::Landed);
    // Where the folder lives in memory and is kept elsewhere (the browser's
    // IndexedDB): `begin` is called after each save that wrote the folder,
    // to begin writing it back, and says whether it did; the save is done
    // once stored() tells how that ended: kept, or to be saved again on the
    // files read afresh (another tab wrote them meanwhile), or failed, why.
    void keepBy(std::function<bool()> begin);
    enum class Stored { Kept, ReadAgain, Failed };
    void stored(Stored outcome, const std::string& why = {});

    // What was done since the last call, in order.
    std::vector<Done> take();

    // Called on the keeper's thread, with its state locked, whenever something
    // is done: it must only hand the news on (post it to the caller's thread).
    void onDone(std::function<void()> wake);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace records
