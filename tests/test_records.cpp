#include "records/records.h"
#include "records/score_file.h"
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace records {
void PrintTo(const Records& r, std::ostream* os) {
    *os << '{' << r.beginner << ", " << r.normal << ", " << r.master << '}';
}
} // namespace records

namespace {
using namespace std::literals;
namespace fs = std::filesystem;
using records::Records;

// ---- the reader, the writer and the unlock rule -------------------------------

struct ReadCase {
    const char* name;
    std::string_view text;
    Records values;
    bool whole;
};

const ReadCase kReadCases[] = {
    {"written form", " 12340  0  41000 \r\n", {12340, 0, 41000}, true},
    {"written negative", "-5  7  0 \r\n", {-5, 7, 0}, true},
    {"commas", "1,2,3", {1, 2, 3}, true},
    {"commas with blanks", "1 , 2 ,3\r\n", {1, 2, 3}, true},
    {"CR LF lines", "1\r\n2\r\n3\r\n", {1, 2, 3}, true},
    {"LF lines, no final end", "1\n2\n3", {1, 2, 3}, true},
    {"tabs", "\t1\t2\t3", {1, 2, 3}, true},
    {"14-column padding",
     " 12340        "
     " 0            "
     " 41000        \r\n",
     {12340, 0, 41000},
     true},
    {"leading plus", "+1 +22 +333", {1, 22, 333}, true},
    {"limits", "2147483647 -2147483648 0", {INT32_MAX, INT32_MIN, 0}, true},
    {"text after three", " 1  2  3 \r\nhello 9", {1, 2, 3}, true},
    {"empty", "", {}, false},
    {"blanks only", "  \r\n", {}, false},
    {"one number", "7", {7, 0, 0}, false},
    {"two numbers", "7 8\r\n", {7, 8, 0}, false},
    {"words", "high scores", {}, false},
    {"digits then letters", "12abc 2 3", {0, 2, 3}, false},
    {"decimal point", "1.5 2 3", {0, 2, 3}, false},
    {"third glued to text", "1 2 3abc", {1, 2, 0}, false},
    {"empty field", "1,,3", {1, 0, 3}, false},
    {"sign alone", "- 1 2", {0, 1, 2}, false},
    {"two signs", "+-1 2 3", {0, 2, 3}, false},
    {"above 32 bits", "2147483648 5 6", {0, 5, 6}, false},
    {"below 32 bits", "1 -2147483649 6", {1, 0, 6}, false},
    {"far above 32 bits", "1 2 99999999999999999999999", {1, 2, 0}, false},
    {"binary with NUL", "\0\x7f\xff\x80 9\0 9 9"sv, {0, 0, 9}, false},
};

TEST(ParseRecords, ReadsEveryLayoutAndRejectsTheRest) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        const records::Parsed got = records::parseRecords(c.text);
        EXPECT_EQ(got.values, c.values);
        EXPECT_EQ(got.whole, c.whole);
    }
}

TEST(FormatRecords, WritesSignColumnDigitsAndOneSpaceEach) {
    const std::string line = records::formatRecords({12340, 0, 41000});
    ASSERT_EQ(line.size(), 19u);
    EXPECT_EQ(line, " 12340  0  41000 \r\n");
    EXPECT_EQ(line.substr(17), "\x0d\x0a");

    EXPECT_EQ(records::formatRecords({-5, 7, 0}), "-5  7  0 \r\n");
    EXPECT_EQ(records::formatRecords({INT32_MIN, INT32_MAX, -1}), "-2147483648  2147483647 -1 \r\n");
}

TEST(FormatRecords, ReadsBackTheSame) {
    const Records cases[] = {
        {}, {12340, 0, 41000}, {-5, 7, 0}, {INT32_MIN, INT32_MAX, -1}, {41000, 40999, 1},
    };
    for (const Records& r : cases) {
        const records::Parsed back = records::parseRecords(records::formatRecords(r));
        EXPECT_EQ(back.values, r);
        EXPECT_TRUE(back.whole);
    }
}

TEST(MasterUnlocked, NeedsBothEasierLevelsAt41000) {
    const struct {
        Records r;
        bool unlocked;
    } cases[] = {
        {{41000, 41000, 0}, true},      {{41000, 41000, -7}, true},     {{INT32_MAX, 41000, 0}, true},
        {{41000, 40999, 99999}, false}, {{40999, 41000, 99999}, false}, {{0, 0, INT32_MAX}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.r));
        EXPECT_EQ(records::MasterUnlocked(c.r), c.unlocked);
    }
}

// ---- GORVANTE.dat on disk ------------------------------------------------------

class ScoreFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "gk-records-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir = name;
        file = dir / "GORVANTE.dat";
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    static void put(const fs::path& p, std::string_view bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Everything in the folder, so a stray temporary file shows up.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
    static bool root() { return ::geteuid() == 0; }

    fs::path dir, file;
};

using Names = std::vector<std::string>;

TEST_F(ScoreFileTest, MissingFileLoadsAsZero) {
    records::ScoreFile scores(dir);
    EXPECT_EQ(scores.path(), file);
    const auto got = scores.load();
    EXPECT_FALSE(got.exists);
    EXPECT_FALSE(got.whole);
    EXPECT_EQ(got.values, Records{});
}

TEST_F(ScoreFileTest, RegularFileLoads) {
    put(file, " 12340  0  41000 \r\n");
    const auto got = records::ScoreFile(dir).load();
    EXPECT_TRUE(got.exists);
    EXPECT_TRUE(got.whole);
    EXPECT_EQ(got.values, (Records{12340, 0, 41000}));
}

TEST_F(ScoreFileTest, UnreadableFileExistsButIsNotWhole) {
    if (root()) GTEST_SKIP() << "root reads any file";
    put(file, " 1  2  3 \r\n");
    fs::permissions(file, fs::perms::none);
    const auto got = records::ScoreFile(dir).load();
    EXPECT_TRUE(got.exists);
    EXPECT_FALSE(got.whole);
    EXPECT_EQ(got.values, Records{});
}

// Nothing but a regular file is ours: such a name loads as missing (a FIFO
// without a writer would hang a blocking open) and is never replaced.
TEST_F(ScoreFileTest, NonRegularNameLoadsAsMissingAndIsNotReplaced) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    } cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"symlink to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(file);
        records::ScoreFile scores(dir);
        const auto got = scores.load();
        EXPECT_FALSE(got.exists);
        EXPECT_EQ(got.values, Records{});

        const auto failure = scores.save({1, 2, 3});
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find("GORVANTE.dat"), std::string::npos) << *failure;
        EXPECT_EQ(fs::symlink_status(file).type(), c.type);
        EXPECT_EQ(names(), Names{"GORVANTE.dat"});
        fs::remove(file);
    }
}

TEST_F(ScoreFileTest, HugeFileIsReadOnlyAsFarAsTheRecords) {
    const std::size_t big = 3 << 20;
    const struct {
        const char* name;
        std::string text;
        Records values;
        bool whole;
    } cases[] = {
        {"all digits", std::string(big, '7'), {}, false},
        {"records then junk", " 1  2  3 \r\n" + std::string(big, 'x'), {1, 2, 3}, true},
        // Read only in part, a long run of leading zeros would pass for a 0.
        {"third record cut short", "1 2 " + std::string(big, '0') + "5", {1, 2, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(file, c.text);
        const auto got = records::ScoreFile(dir).load();
        EXPECT_TRUE(got.exists);
        EXPECT_EQ(got.values, c.values);
        EXPECT_EQ(got.whole, c.whole);
    }
}

// A new file is the player's alone, whatever the umask lets others read.
TEST_F(ScoreFileTest, SaveWritesTheLineIntoAPrivateFile) {
    const mode_t old = ::umask(022);
    const auto failure = records::ScoreFile(dir).save({12340, 0, 41000});
    ::umask(old);
    ASSERT_FALSE(failure.has_value()) << *failure;
    EXPECT_EQ(get(file), " 12340  0  41000 \r\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    EXPECT_EQ(names(), Names{"GORVANTE.dat"});

    const auto got = records::ScoreFile(dir).load();
    EXPECT_TRUE(got.whole);
    EXPECT_EQ(got.values, (Records{12340, 0, 41000}));
}

TEST_F(ScoreFileTest, SaveIntoReadOnlyFolderKeepsOldFile) {
    if (root()) GTEST_SKIP() << "root writes into any folder";
    put(file, " 1  2  3 \r\n");
    fs::permissions(dir, fs::perms(0555));
    const auto failure = records::ScoreFile(dir).save({4, 5, 6});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "GORVANTE.dat: Permission denied");
    EXPECT_EQ(get(file), " 1  2  3 \r\n");
    EXPECT_EQ(names(), Names{"GORVANTE.dat"});
}

// A file size limit makes write fail with EFBIG, standing in for a full disk.
TEST_F(ScoreFileTest, FailedWriteIsReportedAndKeepsOldFile) {
    put(file, " 1  2  3 \r\n");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit tiny = before;
    tiny.rlim_cur = 8; // part of the 19-byte line gets through
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const auto failure = records::ScoreFile(dir).save({123456, 234567, 345678});
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "GORVANTE.dat: File too large");
    EXPECT_EQ(get(file), " 1  2  3 \r\n");
    EXPECT_EQ(names(), Names{"GORVANTE.dat"});
}

TEST_F(ScoreFileTest, DamagedFileIsBackedUpOnceBeforeReplacing) {
    put(file, "12 abc");
    records::ScoreFile scores(dir);
    const auto got = scores.load();
    EXPECT_TRUE(got.exists);
    EXPECT_FALSE(got.whole);
    EXPECT_EQ(got.values, (Records{12, 0, 0}));

    ASSERT_EQ(scores.save({1, 2, 3}), std::nullopt);
    EXPECT_EQ(get(dir / "GORVANTE.dat.bak"), "12 abc");
    EXPECT_EQ(get(file), " 1  2  3 \r\n");

    ASSERT_EQ(scores.save({4, 5, 6}), std::nullopt);
    EXPECT_EQ(get(dir / "GORVANTE.dat.bak"), "12 abc");
    EXPECT_EQ(get(file), " 4  5  6 \r\n");
    EXPECT_EQ(names(), (Names{"GORVANTE.dat", "GORVANTE.dat.bak"}));
}

TEST_F(ScoreFileTest, WholeFileIsReplacedWithoutBackup) {
    put(file, " 1  2  3 \r\n");
    records::ScoreFile scores(dir);
    ASSERT_TRUE(scores.load().whole);
    ASSERT_EQ(scores.save({4, 5, 6}), std::nullopt);
    EXPECT_EQ(get(file), " 4  5  6 \r\n");
    EXPECT_EQ(names(), Names{"GORVANTE.dat"});
}

TEST_F(ScoreFileTest, NoBackupMeansNoReplace) {
    put(file, "12 abc");
    fs::create_directory(dir / "GORVANTE.dat.bak");
    records::ScoreFile scores(dir);
    scores.load();
    const auto failure = scores.save({1, 2, 3});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "GORVANTE.dat.bak: Is a directory");
    EXPECT_EQ(get(file), "12 abc");
    EXPECT_EQ(names(), (Names{"GORVANTE.dat", "GORVANTE.dat.bak"}));
}

} // namespace
