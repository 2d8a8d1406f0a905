// The score file on Windows, run under Wine: wide-character folder names, the
// line's exact bytes, a replace that leaves nothing behind, and the ways a
// Windows folder can refuse a save.
#include "records/files.h"
#include "records/score_file.h"
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using records::Records;
using Names = std::vector<std::wstring>;

class ScoreFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              (L"gk-records-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(::GetTickCount64()));
        fs::create_directories(dir);
        file = dir / L"GORVANTE.dat";
    }
    void TearDown() override {
        for (const auto& e : fs::recursive_directory_iterator(dir))
            ::SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(dir);
    }

    static void put(const fs::path& p, std::string_view bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Everything in a folder, so a stray temporary file shows up.
    static Names names(const fs::path& d) {
        Names out;
        for (const auto& e : fs::directory_iterator(d)) out.push_back(e.path().filename().wstring());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir, file;
};

TEST_F(ScoreFileTest, SavesTheExactLineInFoldersNamedInAnyScript) {
    const struct {
        const char* name;
        const wchar_t* folder;
    } cases[] = {
        {"ASCII", L"scores"},
        {"Japanese", L"\u30b2\u30fc\u30e0\u306e\u8a18\u9332"},
        {"accents and spaces", L"r\u00e9sum\u00e9 \u00fc"},
        {"outside the BMP", L"\U0001F3AE play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / c.folder;
        fs::create_directory(folder);
        records::ScoreFile scores(folder);
        EXPECT_FALSE(scores.load().exists);
        ASSERT_EQ(scores.save({12340, 0, 41000}), std::nullopt);
        EXPECT_EQ(get(folder / L"GORVANTE.dat"), " 12340  0  41000 \r\n");
        EXPECT_EQ(names(folder), Names{L"GORVANTE.dat"});

        const auto got = records::ScoreFile(folder).load();
        EXPECT_TRUE(got.exists);
        EXPECT_TRUE(got.whole);
        EXPECT_EQ(got.values, (Records{12340, 0, 41000}));
    }
}

TEST_F(ScoreFileTest, FileHeldOpenExclusivelyIsReportedAndKept) {
    put(file, " 1  2  3 \r\n");
    const HANDLE holder = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    records::ScoreFile scores(dir);
    const auto loaded = scores.load();
    const auto failure = scores.save({4, 5, 6});
    ::CloseHandle(holder);
    EXPECT_TRUE(loaded.exists);
    EXPECT_FALSE(loaded.whole);
    ASSERT_TRUE(failure.has_value());
    // The system's own words, as one line.
    EXPECT_EQ(failure->rfind("GORVANTE.dat: ", 0), 0u) << *failure;
    EXPECT_GT(failure->size(), std::string("GORVANTE.dat: ").size());
    EXPECT_EQ(failure->find_first_of("\r\n"), std::string::npos) << *failure;
    EXPECT_EQ(get(file), " 1  2  3 \r\n");
    EXPECT_EQ(names(dir), Names{L"GORVANTE.dat"});
}

TEST_F(ScoreFileTest, FolderInTheWayLoadsAsMissingAndIsNotReplaced) {
    fs::create_directory(file);
    records::ScoreFile scores(dir);
    EXPECT_FALSE(scores.load().exists);
    const auto failure = scores.save({1, 2, 3});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "GORVANTE.dat: Is a directory");
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(ScoreFileTest, DamagedFileIsBackedUpOnceBeforeReplacing) {
    put(file, "12 abc");
    records::ScoreFile scores(dir);
    const auto got = scores.load();
    EXPECT_TRUE(got.exists);
    EXPECT_FALSE(got.whole);
    EXPECT_EQ(got.values, (Records{12, 0, 0}));

    ASSERT_EQ(scores.save({1, 2, 3}), std::nullopt);
    ASSERT_EQ(scores.save({4, 5, 6}), std::nullopt);
    EXPECT_EQ(get(dir / L"GORVANTE.dat.bak"), "12 abc");
    EXPECT_EQ(get(file), " 4  5  6 \r\n");
    EXPECT_EQ(names(dir), (Names{L"GORVANTE.dat", L"GORVANTE.dat.bak"}));
}

TEST_F(ScoreFileTest, ACrashedSavesLeftoversGoAtTheNextSave) {
    put(dir / L"GORVANTE.dat.tmp1234", " 9 ");
    put(dir / L"GORVANTE.dat.bak.tmp77", "12 a");
    put(dir / L"GORVANTE.dat.txt", "the player's own notes");
    ASSERT_EQ(records::ScoreFile(dir).save({1, 2, 3}), std::nullopt);
    EXPECT_EQ(names(dir), (Names{L"GORVANTE.dat", L"GORVANTE.dat.txt"}));
}

TEST_F(ScoreFileTest, HugeFileIsReadOnlyAsFarAsTheRecords) {
    std::string text = " 7  8  9 \r\n";
    text.resize(1 << 20, ' ');
    put(file, text + "123");
    const auto got = records::ScoreFile(dir).load();
    EXPECT_TRUE(got.whole);
    EXPECT_EQ(got.values, (Records{7, 8, 9}));
}

// A file the platform marks hidden or system counts as no file: its records
// are not read. The next save keeps its bytes as the backup and writes a
// plain file in its place, which the next start reads.
TEST_F(ScoreFileTest, AHiddenOrSystemFileCountsAsMissingAndIsKeptAsideAtTheNextSave) {
    for (const DWORD mark : {DWORD(FILE_ATTRIBUTE_HIDDEN), DWORD(FILE_ATTRIBUTE_SYSTEM)}) {
        SCOPED_TRACE(mark == FILE_ATTRIBUTE_HIDDEN ? "hidden" : "system");
        put(file, " 41000  41000  9 \r\n");
        ASSERT_TRUE(::SetFileAttributesW(file.c_str(), mark));
        records::ScoreFile scores(dir);
        const auto loaded = scores.load();
        EXPECT_FALSE(loaded.exists);
        EXPECT_EQ(loaded.values, (Records{}));
        ASSERT_EQ(scores.save({1, 2, 3}), std::nullopt);
        EXPECT_EQ(get(file), " 1  2  3 \r\n");
        EXPECT_EQ(::GetFileAttributesW(file.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0u);
        EXPECT_EQ(get(dir / L"GORVANTE.dat.bak"), " 41000  41000  9 \r\n");
        EXPECT_TRUE(records::ScoreFile(dir).load().exists);
        for (const auto& e : fs::directory_iterator(dir)) {
            ::SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
            fs::remove(e.path());
        }
    }
}

// The lock belongs to the folder, not to the text of its path: a save through
// another path to the same folder waits for it like any other.
TEST_F(ScoreFileTest, TwoPathsToOneFolderShareItsLock) {
    // Through a directory symlink where the system makes one; under Wine,
    // which only pretends to, through drive Z:, its other way to C:.
    fs::path other = dir.parent_path() / (dir.filename().wstring() + L"-link");
    const bool linked =
        ::CreateSymbolicLinkW(other.c_str(), dir.c_str(),
                              SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
        fs::is_directory(other);
    put(file, " 5  10  0 \r\n");
    if (!linked) {
        const wchar_t* prefix = _wgetenv(L"WINEPREFIX");
        const std::wstring text = dir.wstring();
        if (!prefix || text.rfind(L"C:\\", 0) != 0) GTEST_SKIP() << "no second path to the folder here";
        other = fs::path(L"Z:" + std::wstring(prefix) + L"/drive_c/" + text.substr(3)).make_preferred();
        if (get(other / L"GORVANTE.dat") != " 5  10  0 \r\n") GTEST_SKIP() << "no second path to the folder here";
    }
    {
        const records::files::FolderLock held(file, 0ms);
        ASSERT_TRUE(held.held());
        // From another thread, as another copy would: a mutex lets its own holder in again.
        records::ScoreFile::Saved saved;
        std::thread([&] { saved = records::ScoreFile(other).store({20, 0, 0}, 0ms); }).join();
        EXPECT_TRUE(saved.busy) << saved.failure.value_or("");
        EXPECT_EQ(get(file), " 5  10  0 \r\n");
    }
    EXPECT_FALSE(records::ScoreFile(other).store({20, 0, 0}, 0ms).busy);
    EXPECT_EQ(get(file), " 20  10  0 \r\n");
    if (linked) ::RemoveDirectoryW(other.c_str());
}

// A save in progress holds its temporary file open, shared with no one: the
// sweep cannot take it, and takes only the dead ones.
TEST_F(ScoreFileTest, TheSweepLeavesATemporaryFileASaveStillWrites) {
    const fs::path live = dir / L"GORVANTE.dat.tmp42";
    put(live, " 7 ");
    put(dir / L"GORVANTE.dat.tmp43", " 9 ");
    const HANDLE writer = ::CreateFileW(live.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    ASSERT_EQ(records::ScoreFile(dir).save({1, 2, 3}), std::nullopt);
    EXPECT_EQ(names(dir), (Names{L"GORVANTE.dat", L"GORVANTE.dat.tmp42"}));
    ::CloseHandle(writer);
}

} // namespace
