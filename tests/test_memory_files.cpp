// The score file over the browser's folder in memory: the same saves, backups
// and journals as on a disk.
#include "records/files.h"
#include "records/memory_folder.h"
#include "records/score_file.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using records::Records;
using records::ScoreFile;
namespace files = records::files;
namespace memory = records::memory;

// The folder is one map from path to bytes that outlives a single test, so it is emptied before
// each one. Every ScoreFile opened on "/save" within a test works on the same entries.
class MemoryFolder : public ::testing::Test {
protected:
    void SetUp() override { memory::files().clear(); }
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& [path, bytes] : memory::files()) out.push_back(path);
        return out;
    }
    // Indexing creates an empty entry for a path that is absent, so checks for absence go through
    // names() or contains() instead.
    static std::string& at(const std::string& path) { return memory::files()[path]; }
};

TEST_F(MemoryFolder, ASaveWritesTheFilesBytesAndALoadReadsThemBack) {
    ScoreFile file("/save");
    EXPECT_FALSE(file.load().exists);
    EXPECT_EQ(file.save({12340, 0, 41000}), std::nullopt);
    EXPECT_EQ(names(), std::vector<std::string>{"/save/GORVANTE.dat"});
    EXPECT_EQ(at("/save/GORVANTE.dat"), " 12340  0  41000 \r\n");
    // A second ScoreFile does the loading, so the values must come from the stored bytes and not
    // from the first object.
    const ScoreFile::Loaded loaded = ScoreFile("/save").load();
    EXPECT_TRUE(loaded.exists && loaded.whole);
    EXPECT_EQ(loaded.values, (Records{12340, 0, 41000}));
}

TEST_F(MemoryFolder, ADamagedFileIsKeptAsideUnderTheFirstFreeNameAndReplaced) {
    at("/save/GORVANTE.dat") = "12 abc";
    ScoreFile file("/save");
    EXPECT_FALSE(file.load().whole);
    ASSERT_EQ(file.save({5, 0, 0}), std::nullopt);
    at("/save/GORVANTE.dat") = "damaged again";
    // No load comes between the damage and this save, so the save itself has to notice it. With
    // .bak already taken, the bytes go to .bak2, and the 5 overwritten by the damage does not come
    // back.
    ASSERT_EQ(file.save({7, 0, 0}), std::nullopt);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"/save/GORVANTE.dat", "/save/GORVANTE.dat.bak", "/save/GORVANTE.dat.bak2"}));
    EXPECT_EQ(at("/save/GORVANTE.dat.bak"), "12 abc");
    EXPECT_EQ(at("/save/GORVANTE.dat.bak2"), "damaged again");
    EXPECT_EQ(at("/save/GORVANTE.dat"), " 7  0  0 \r\n");
}

TEST_F(MemoryFolder, AJournalIsReadAtStartAndFoldedInByTheNextSaveAndOnlyTheGamesOwnNamesCount) {
    ScoreFile held("/save");
    ASSERT_EQ(held.save({100, 0, 0}), std::nullopt);
    ASSERT_EQ(held.journal({0, 900, 0}), std::nullopt);
    // The journal's path starts with the score file's whole path and is longer, so it sorts last
    // of the two.
    const std::string journal = names().back();
    EXPECT_TRUE(journal.starts_with("/save/GORVANTE.dat.pending-")) << journal;
    // Look-alikes: not 16 hex digits, or another folder's.
    at("/save/GORVANTE.dat.pending-0123") = at(journal);
    at("/other/GORVANTE.dat.pending-0123456789abcdef") = at(journal);
    EXPECT_EQ(files::journals("/save/GORVANTE.dat"), std::vector<std::filesystem::path>{journal});

    ScoreFile next("/save");
    const ScoreFile::Loaded loaded = next.load();
    EXPECT_TRUE(loaded.pending);
    // 100 comes from the score file and 900 from the journal; the journal's 0 does not lower the
    // 100.
    EXPECT_EQ(loaded.values, (Records{100, 900, 0}));
    // The zeros here erase nothing: 100 and 900 survive beside the new 50, and the journal, now
    // folded in, is gone.
    ASSERT_EQ(next.save({0, 0, 50}), std::nullopt);
    EXPECT_EQ(at("/save/GORVANTE.dat"), " 100  900  50 \r\n");
    EXPECT_FALSE(memory::files().contains(journal));
    EXPECT_TRUE(memory::files().contains("/save/GORVANTE.dat.pending-0123"));
}

TEST_F(MemoryFolder, AFileIsReadOnlyAsFarAsTheLimitAndSaysItGoesOn) {
    at("/save/GORVANTE.dat") = std::string(10, 'x');
    const struct {
        std::size_t limit;
        std::size_t read;
        // One byte past the limit is read to learn whether more follows: limit 3 gives 4 bytes,
        // limit 9 all 10, while limit 10 finds no eleventh.
        bool more;
    } cases[] = {{20, 10, false}, {10, 10, false}, {9, 10, true}, {3, 4, true}};
    for (const auto& c : cases) {
        const files::Found found = files::find("/save/GORVANTE.dat", c.limit);
        EXPECT_EQ(found.kind, files::Kind::Regular);
        EXPECT_EQ(found.bytes.size(), c.read) << c.limit;
        EXPECT_EQ(found.more, c.more) << c.limit;
    }
    EXPECT_EQ(files::find("/save/NONE.dat", 10).kind, files::Kind::Missing);
}

} // namespace
