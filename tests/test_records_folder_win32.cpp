// Where the Windows program keeps GORVANTE.dat, under Wine: the folder it starts
// in while the player may write there, else %LOCALAPPDATA%\GORVANTE KELDRO,
// which takes the game folder's records to start with and keeps its own after.
// records_folder_test.sh makes the read-only game folder (GK_READ_ONLY_GAME),
// since the program under test cannot take its own write permission away.
#include "app/win32_records_folder.h"
#include "records/score_file.h"
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include <windows.h>

namespace {
namespace fs = std::filesystem;

std::string get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class RecordsFolder : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               (L"gk-folder-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(::GetTickCount64()));
        fs::create_directories(root / L"local");
        ::SetEnvironmentVariableW(L"LOCALAPPDATA", (root / L"local").c_str());
    }
    void TearDown() override {
        for (const auto& e : fs::recursive_directory_iterator(root))
            ::SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(root);
    }
    static std::vector<std::wstring> names(const fs::path& d) {
        std::vector<std::wstring> out;
        for (const auto& e : fs::directory_iterator(d)) out.push_back(e.path().filename().wstring());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path root;
};

// Stored files rely on the game folder: where the player may write, the
// records stay there, and the try leaves nothing behind.
TEST_F(RecordsFolder, AWritableGameFolderKeepsTheRecords) {
    const fs::path game = root / L"game";
    fs::create_directory(game);
    std::ofstream(game / L"GORVANTE.dat", std::ios::binary) << " 1  2  3 \r\n";
    EXPECT_EQ(recordsFolder(game), game);
    EXPECT_EQ(names(game), std::vector<std::wstring>{L"GORVANTE.dat"});
    EXPECT_TRUE(names(root / L"local").empty());
}

// A game folder the player may not write (unzipped under Program Files): the
// records go to %LOCALAPPDATA%\GORVANTE KELDRO, starting from the game's own
// read-only file as a file the next save may replace; an earlier run's
// records there are kept over the game's.
TEST_F(RecordsFolder, AReadOnlyGameFolderKeepsThemInLocalAppData) {
    const char* readOnly = std::getenv("GK_READ_ONLY_GAME");
    if (!readOnly) GTEST_SKIP() << "records_folder_test.sh makes the read-only game folder";
    const fs::path game = fs::u8path(readOnly), local = root / L"local" / L"GORVANTE KELDRO";
    ASSERT_EQ(get(game / L"GORVANTE.dat"), " 1  2  3 \r\n");
    EXPECT_EQ(recordsFolder(game), local);
    EXPECT_EQ(get(local / L"GORVANTE.dat"), " 1  2  3 \r\n");
    EXPECT_FALSE(::GetFileAttributesW((local / L"GORVANTE.dat").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(records::ScoreFile(local).save({4, 5, 6}), std::nullopt);
    EXPECT_EQ(recordsFolder(game), local);
    EXPECT_EQ(get(local / L"GORVANTE.dat"), " 4  5  6 \r\n");
    EXPECT_EQ(names(local), std::vector<std::wstring>{L"GORVANTE.dat"});
}

// The game folder and %LOCALAPPDATA% on one read-only medium: nowhere can
// keep a record, so the records stay in the game folder, where they are still
// read, and a save there says why it failed; nothing is made anywhere.
TEST_F(RecordsFolder, OneReadOnlyMountLeavesThemInTheGameFolder) {
    const char* mount = std::getenv("GK_READ_ONLY_MOUNT");
    if (!mount) GTEST_SKIP() << "records_folder_test.sh makes the read-only mount, as root";
    const fs::path game = fs::u8path(mount) / L"game", local = fs::u8path(mount) / L"local";
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", local.c_str());
    EXPECT_EQ(recordsFolder(game), game);
    records::ScoreFile file(game);
    EXPECT_EQ(file.load().values.normal, -1);
    EXPECT_NE(file.save({0, 0, 0}), std::nullopt);
    EXPECT_EQ(get(game / L"GORVANTE.dat"), " 0  -1  0 \r\n");
    EXPECT_EQ(names(game), std::vector<std::wstring>{L"GORVANTE.dat"});
    EXPECT_TRUE(names(local).empty());
}

} // namespace
