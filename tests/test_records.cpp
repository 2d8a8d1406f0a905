#include "records/files.h"
#include "records/records.h"
#include "records/score_file.h"
#include "unprivileged.h"
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sched.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
    // Runs `body` as an unprivileged player who owns the folder.
    void asPlayer(const std::function<void()>& body) {
        if (root()) {
            ASSERT_EQ(::chown(dir.c_str(), unprivileged::Uid, unprivileged::Gid), 0);
        }
        unprivileged::run(body);
    }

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
    put(file, " 1  2  3 \r\n");
    fs::permissions(file, fs::perms::none);
    asPlayer([&] {
        records::ScoreFile scores(dir);
        const auto got = scores.load();
        EXPECT_TRUE(got.exists);
        EXPECT_FALSE(got.whole);
        EXPECT_EQ(got.values, Records{});
        EXPECT_EQ(got.problem, "GORVANTE.dat: Permission denied");
        // Neither its records nor its bytes can be kept, so it is not replaced.
        EXPECT_EQ(scores.save({4, 5, 6}), "GORVANTE.dat: Permission denied");
    });
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(get(file), " 1  2  3 \r\n");
    EXPECT_EQ(names(), Names{"GORVANTE.dat"});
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
    put(file, " 1  2  3 \r\n");
    fs::permissions(dir, fs::perms(0555));
    asPlayer([&] {
        const auto failure = records::ScoreFile(dir).save({4, 5, 6});
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, "GORVANTE.dat: Permission denied");
    });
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

// Whatever holds the backup's name, an earlier backup among others, the
// damaged file is kept under the first name nothing holds and the record is
// saved; the player is told where the file went.
TEST_F(ScoreFileTest, ABackupNameTakenMovesTheDamagedFileToTheFirstFreeName) {
    const struct {
        const char* name;
        std::function<void()> take;
        Names after; // empty: not checked
        std::string keptAs;
        std::string why = "GORVANTE.dat.bak is taken by something that is not a file";
    } cases[] = {
        {"a folder",
         [&] { fs::create_directory(dir / "GORVANTE.dat.bak"); },
         {"GORVANTE.dat", "GORVANTE.dat.bak", "GORVANTE.dat.bak2"},
         "GORVANTE.dat.bak2"},
        {"a FIFO",
         [&] { ASSERT_EQ(::mkfifo((dir / "GORVANTE.dat.bak").c_str(), 0644), 0); },
         {"GORVANTE.dat", "GORVANTE.dat.bak", "GORVANTE.dat.bak2"},
         "GORVANTE.dat.bak2"},
        {"a symlink",
         [&] { fs::create_symlink("/dev/null", dir / "GORVANTE.dat.bak"); },
         {"GORVANTE.dat", "GORVANTE.dat.bak", "GORVANTE.dat.bak2"},
         "GORVANTE.dat.bak2"},
        {"two folders",
         [&] {
             fs::create_directory(dir / "GORVANTE.dat.bak");
             fs::create_directory(dir / "GORVANTE.dat.bak2");
         },
         {"GORVANTE.dat", "GORVANTE.dat.bak", "GORVANTE.dat.bak2", "GORVANTE.dat.bak3"},
         "GORVANTE.dat.bak3"},
        {"an earlier backup",
         [&] { put(dir / "GORVANTE.dat.bak", "1 earlier damage"); },
         {"GORVANTE.dat", "GORVANTE.dat.bak", "GORVANTE.dat.bak2"},
         "GORVANTE.dat.bak2",
         "GORVANTE.dat.bak holds an earlier damaged file"},
        {"a thousand backups",
         [&] {
             put(dir / "GORVANTE.dat.bak", "1 earlier damage");
             for (int n = 2; n < 1000; ++n) fs::create_directory(dir / ("GORVANTE.dat.bak" + std::to_string(n)));
         },
         {},
         "GORVANTE.dat.bak1000",
         "GORVANTE.dat.bak holds an earlier damaged file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(file, "12 abc");
        c.take();
        const auto saved = records::ScoreFile(dir).store({1, 2, 3});
        EXPECT_EQ(saved.failure, std::nullopt);
        EXPECT_EQ(saved.notice, c.why + ", so the damaged GORVANTE.dat was kept as " + c.keptAs);
        EXPECT_EQ(get(file), " 1  2  3 \r\n");
        EXPECT_EQ(get(dir / c.keptAs), "12 abc");
        if (!c.after.empty()) {
            EXPECT_EQ(names(), c.after);
        }
        if (fs::is_regular_file(dir / "GORVANTE.dat.bak")) {
            EXPECT_EQ(get(dir / "GORVANTE.dat.bak"), "1 earlier damage");
        }
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    }
}

// ---- files in folders others share ---------------------------------------------

std::string ownedByAnother(const fs::path&) {
    return "GORVANTE.dat: a symbolic link owned by another user, not followed";
}

// Another user points GORVANTE.dat at a file of the player's (or at the
// player's environment) hoping the backup copies it where they can read it.
TEST_F(ScoreFileTest, ASymlinkAnotherUserOwnsIsNeitherFollowedNorReplaced) {
    if (!root()) GTEST_SKIP() << "only root can make a symlink another user owns";
    const fs::path secret = dir / "private";
    put(secret, "the player's secret\n");
    fs::permissions(secret, fs::perms(0600));
    const struct {
        const char* name;
        fs::path to;
    } cases[] = {{"a private file", secret}, {"the environment", "/proc/self/environ"}, {"/dev/zero", "/dev/zero"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_symlink(c.to, file);
        ASSERT_EQ(::lchown(file.c_str(), unprivileged::Uid, unprivileged::Gid), 0);
        records::ScoreFile scores(dir);
        const auto got = scores.load();
        EXPECT_FALSE(got.exists);
        EXPECT_EQ(got.values, Records{});
        EXPECT_EQ(got.problem, ownedByAnother(file));
        EXPECT_EQ(scores.save({1, 2, 3}), ownedByAnother(file));
        EXPECT_EQ(fs::read_symlink(file), c.to);
        EXPECT_EQ(names(), (Names{"GORVANTE.dat", "private"}));
        fs::remove(file);
    }
    EXPECT_EQ(get(secret), "the player's secret\n");
}

// The player's own symlink leads to the file they keep elsewhere: that file is
// replaced (from a temporary file beside it), its backup lies beside it, and
// the link stays a link.
TEST_F(ScoreFileTest, ThePlayersOwnSymlinkLeadsToTheFileItReplaces) {
    const fs::path elsewhere = dir / "elsewhere", target = elsewhere / "scores";
    fs::create_directory(elsewhere);
    put(target, "12 damaged");
    fs::permissions(target, fs::perms(0640));
    fs::create_symlink("elsewhere/scores", file);
    records::ScoreFile scores(dir);
    EXPECT_EQ(scores.load().values, (Records{12, 0, 0}));
    ASSERT_EQ(scores.save({12, 5, 0}), std::nullopt);
    EXPECT_EQ(fs::read_symlink(file), "elsewhere/scores");
    EXPECT_EQ(get(target), " 12  5  0 \r\n");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    EXPECT_EQ(get(elsewhere / "scores.bak"), "12 damaged");
    EXPECT_EQ(names(), (Names{"GORVANTE.dat", "elsewhere"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), {}), 2);
}

// What the game writes is as private as what it replaces or copies, never more.
TEST_F(ScoreFileTest, ModesAreKeptOrPrivate) {
    const struct {
        const char* name;
        std::optional<fs::perms> before; // nullopt: no file
        const char* text;
        fs::perms after, backup;
    } cases[] = {
        {"a new file", std::nullopt, "", fs::perms(0600), fs::perms::none},
        {"a shared file", fs::perms(0644), " 1  2  3 \r\n", fs::perms(0644), fs::perms::none},
        {"a private file", fs::perms(0600), " 1  2  3 \r\n", fs::perms(0600), fs::perms::none},
        {"a private damaged file", fs::perms(0600), "1 x", fs::perms(0600), fs::perms(0600)},
        {"a group's damaged file", fs::perms(0660), "1 x", fs::perms(0660), fs::perms(0660)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const mode_t old = ::umask(0);
        if (c.before) {
            put(file, c.text);
            fs::permissions(file, *c.before);
        }
        // An earlier backup, readable by all, is kept; the new one takes the mode of the bytes it holds.
        put(dir / "GORVANTE.dat.bak", "old");
        fs::permissions(dir / "GORVANTE.dat.bak", fs::perms(0644));
        records::ScoreFile scores(dir);
        scores.load();
        const auto failure = scores.save({7, 8, 9});
        ::umask(old);
        ASSERT_EQ(failure, std::nullopt);
        EXPECT_EQ(fs::status(file).permissions(), c.after);
        if (c.backup != fs::perms::none) {
            EXPECT_EQ(get(dir / "GORVANTE.dat.bak2"), c.text);
            EXPECT_EQ(fs::status(dir / "GORVANTE.dat.bak2").permissions(), c.backup);
        }
        EXPECT_EQ(get(dir / "GORVANTE.dat.bak"), "old");
        EXPECT_EQ(fs::status(dir / "GORVANTE.dat.bak").permissions(), fs::perms(0644));
        fs::remove(file);
        fs::remove(dir / "GORVANTE.dat.bak");
        fs::remove(dir / "GORVANTE.dat.bak2");
    }
}

// Rewriting in place would keep the links but could tear the file, and would
// write through a link someone else made to a file of the player's: the save
// replaces the name atomically and says the other names keep the old records.
TEST_F(ScoreFileTest, AHardLinkIsSplitAndTheSplitReported) {
    const fs::path other = dir / "other-name";
    put(file, " 1  2  3 \r\n");
    fs::permissions(file, fs::perms(0640));
    fs::create_hard_link(file, other);
    const auto saved = records::ScoreFile(dir).store({4, 5, 6});
    EXPECT_EQ(saved.failure, std::nullopt);
    EXPECT_EQ(saved.notice, "GORVANTE.dat: saved as a new file; its other 1 hard link(s) keep the old records");
    EXPECT_EQ(get(file), " 4  5  6 \r\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    EXPECT_EQ(get(other), " 1  2  3 \r\n");
    EXPECT_EQ(fs::hard_link_count(file), 1u);
}

// Two copies of the game in one folder: each save reads the file again and
// keeps, per mode, the higher of the file's record and its own.
TEST_F(ScoreFileTest, ASaveKeepsTheHigherRecordOfFileAndMemory) {
    const struct {
        const char* name;
        const char* file;
        Records ours, written;
    } cases[] = {
        {"no file", "", {5, 0, 0}, {5, 0, 0}},
        {"a record set elsewhere", " 0  900  0 \r\n", {500, 0, 0}, {500, 900, 0}},
        {"ours higher in every mode", " 1  2  3 \r\n", {4, 5, 6}, {4, 5, 6}},
        {"the file higher in every mode", " 7  8  9 \r\n", {4, 5, 6}, {7, 8, 9}},
        {"negative records", "-50 -2 -9\r\n", {-10, -20, 0}, {-10, -2, 0}},
        // A damaged file's numbers were taken at start-up; read again they prove nothing.
        {"a damaged file", "900 x 900", {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.file) put(file, c.file);
        const auto saved = records::ScoreFile(dir).store(c.ours);
        EXPECT_EQ(saved.failure, std::nullopt);
        EXPECT_EQ(saved.values, c.written);
        EXPECT_EQ(get(file), records::formatRecords(c.written));
        fs::remove(file);
        fs::remove(dir / "GORVANTE.dat.bak");
    }
}

// Copies of the game saving at the same moment, each raising its own mode's
// record: under the lock each one's reread sees the others' saves, so none is lost.
TEST_F(ScoreFileTest, SavesAtTheSameTimeLoseNoRecord) {
    constexpr int Saves = 60;
    std::vector<pid_t> copies;
    for (int mode = 0; mode < 3; ++mode) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            records::ScoreFile scores(dir);
            bool ok = true;
            for (int n = 1; n <= Saves; ++n) {
                Records mine{};
                (mode == 0 ? mine.beginner : mode == 1 ? mine.normal : mine.master) = n;
                // A copy that finds the lock held waits for it: on a loaded machine the
                // other two may hold it longer than a save's usual patience.
                const auto saved = scores.store(mine, std::chrono::seconds(60));
                ok = ok && !saved.busy && !saved.failure;
            }
            ::_exit(ok ? 0 : 1);
        }
        copies.push_back(pid);
    }
    for (const pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(get(file), records::formatRecords({Saves, Saves, Saves}));
    EXPECT_EQ(names(), Names{"GORVANTE.dat"});
}

// Temporary files of crashed saves, of any age and naming, are removed by the
// next save; anything else with such a name that is not a plain file stays.
TEST_F(ScoreFileTest, LeftoversOfCrashedSavesGoAndNeverBlockASave) {
    for (int n = 0; n <= 100; ++n) put(dir / ("GORVANTE.dat.tmp1-" + std::to_string(n)), "1 2");
    put(dir / "GORVANTE.dat.tmpA1b2C3", " 9  9 ");
    put(dir / "GORVANTE.dat.bak.tmpZz9yY8", "12 abc");
    fs::create_directory(dir / "GORVANTE.dat.tmpfolder");
    put(file, " 1  2  3 \r\n");
    ASSERT_EQ(records::ScoreFile(dir).save({4, 5, 6}), std::nullopt);
    EXPECT_EQ(get(file), " 4  5  6 \r\n");
    EXPECT_EQ(names(), (Names{"GORVANTE.dat", "GORVANTE.dat.tmpfolder"}));
}

// A save in progress, in this copy or another, holds its temporary file
// locked: the sweep takes it for no leftover, and only the dead ones go.
TEST_F(ScoreFileTest, TheSweepLeavesATemporaryFileASaveStillWrites) {
    const fs::path live = dir / "GORVANTE.dat.tmpLive01", dead = dir / "GORVANTE.dat.tmpDead01";
    put(live, " 7  7 ");
    put(dead, " 9  9 ");
    const int writer = ::open(live.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    ASSERT_EQ(records::ScoreFile(dir).save({4, 5, 6}), std::nullopt);
    EXPECT_EQ(names(), (Names{"GORVANTE.dat", "GORVANTE.dat.tmpLive01"}));
    EXPECT_EQ(get(live), " 7  7 ");
    ::close(writer);
    ASSERT_EQ(records::ScoreFile(dir).save({4, 5, 6}), std::nullopt);
    EXPECT_EQ(names(), Names{"GORVANTE.dat"});
}

// Nothing is written without the folder's lock: a save waits for it no longer
// than its patience and then says the lock is busy, the file untouched.
TEST_F(ScoreFileTest, NoSaveWritesWithoutTheFoldersLock) {
    put(file, " 5  10  0 \r\n");
    {
        const records::files::FolderLock other(file, 0ms);
        ASSERT_TRUE(other.held());
        for (const auto patience : {0ms, 50ms}) {
            const auto saved = records::ScoreFile(dir).store({20, 0, 0}, patience);
            EXPECT_TRUE(saved.busy);
            EXPECT_EQ(saved.failure, std::nullopt);
        }
        EXPECT_EQ(records::ScoreFile(dir).save({20, 0, 0}),
                  "GORVANTE.dat: another copy of the game holds the folder's lock");
        EXPECT_EQ(get(file), " 5  10  0 \r\n");
    }
    const auto saved = records::ScoreFile(dir).store({20, 0, 0}, 0ms);
    EXPECT_FALSE(saved.busy);
    EXPECT_EQ(get(file), " 20  10  0 \r\n");
}

// Another copy's saves rename new files over the name all the time: a read
// that finds the name replaced between its look-up and its open reads again.
TEST_F(ScoreFileTest, AFileReplacedWhileItIsOpenedIsReadAgain) {
    put(file, " 1  2  3 \r\n");
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        const fs::path next = dir / "next";
        for (int n = 0; n < 3000; ++n) {
            put(next, " 1  2  3 \r\n");
            ::rename(next.c_str(), file.c_str());
        }
        ::_exit(0);
    }
    int refused = 0, reads = 0;
    for (int status = 0; ::waitpid(other, &status, WNOHANG) == 0; ++reads) {
        const auto loaded = records::ScoreFile(dir).load();
        if (!loaded.exists || !loaded.whole || loaded.problem) ++refused;
    }
    EXPECT_EQ(refused, 0) << "of " << reads << " reads";
}

// In a sandbox the game may run as process 1 every time, so names made from
// the process id would repeat; the leftovers of earlier runs block nothing.
TEST_F(ScoreFileTest, AsProcessOneWithItsOldLeftoversASaveStillWorks) {
    if (!root()) GTEST_SKIP() << "a process id namespace needs root";
    for (int n = 0; n <= 100; ++n) put(dir / ("GORVANTE.dat.tmp1-" + std::to_string(n)), "1 2");
    const pid_t sandbox = ::fork();
    ASSERT_GE(sandbox, 0);
    if (sandbox == 0) {
        // The first child after unshare is process 1 of the new namespace.
        if (::unshare(CLONE_NEWPID) != 0) ::_exit(2);
        const pid_t game = ::fork();
        if (game == 0) ::_exit(::getpid() == 1 && !records::ScoreFile(dir).save({4, 5, 6}) ? 0 : 1);
        int status = 0;
        ::waitpid(game, &status, 0);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(sandbox, &status, 0), sandbox);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(get(file), " 4  5  6 \r\n");
    EXPECT_EQ(names(), Names{"GORVANTE.dat"});
}

// The backup holds at most what the reader reads; a damaged file bigger than
// that, or one that cannot be copied, is moved aside whole (no copy, no space)
// and the record is saved all the same.
TEST_F(ScoreFileTest, TheBackupIsBoundedAndNeverStopsTheSave) {
    const std::string damaged100 = "12 x " + std::string(95, 'y');
    const struct {
        const char* name;
        std::string text;
        std::uintmax_t sparse = 0; // the file is extended to this size with a hole
        rlim_t fileSizeLimit = 0;  // 0: none
        bool moved = false;        // the backup is the damaged file itself, renamed
        std::optional<std::string> notice;
    } cases[] = {
        {"small: copied", "12 abc"},
        {"past the read limit: moved", "12 x " + std::string(5000, 'y'), 0, 0, true},
        {"3 GiB sparse: moved", "12 x ", std::uintmax_t{3} << 30, 0, true},
        {"copy fails: moved", damaged100, 0, 60, true,
         "GORVANTE.dat.bak: File too large; the damaged GORVANTE.dat was renamed to it instead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(file, c.text);
        if (c.sparse) fs::resize_file(file, c.sparse);
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        records::ScoreFile::Saved saved;
        {
            rlimit old{};
            ::getrlimit(RLIMIT_FSIZE, &old);
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit tiny = old;
            if (c.fileSizeLimit) tiny.rlim_cur = c.fileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &tiny);
            saved = records::ScoreFile(dir).store({1, 2, 3});
            ::setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldHandler);
        }
        EXPECT_EQ(saved.failure, std::nullopt);
        EXPECT_EQ(saved.notice, c.notice);
        EXPECT_EQ(get(file), " 1  2  3 \r\n");
        const fs::path bak = dir / "GORVANTE.dat.bak";
        struct stat after {};
        ASSERT_EQ(::stat(bak.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino == before.st_ino, c.moved);
        EXPECT_EQ(static_cast<std::uintmax_t>(after.st_size), static_cast<std::uintmax_t>(before.st_size));
        if (!c.sparse) {
            EXPECT_EQ(get(bak), c.text);
        }
        EXPECT_EQ(names(), (Names{"GORVANTE.dat", "GORVANTE.dat.bak"}));
        fs::remove(file);
        fs::remove(bak);
    }
}

// The system's error texts come in the locale's encoding; the boxes show UTF-8.
TEST_F(ScoreFileTest, ErrorTextsAreUtf8InEveryLocale) {
    const struct {
        const char *locale, *utf8;
    } cases[] = {{"ja_JP.EUC-JP", "ja_JP.UTF-8"}, {"tr_TR.ISO-8859-9", "tr_TR.UTF-8"}};
    fs::create_directory(file); // a save then fails with EISDIR
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const locale_t utf8 = ::newlocale(LC_ALL_MASK, c.utf8, nullptr);
        if (!utf8) GTEST_SKIP() << c.utf8 << " is not installed (scripts/deps.sh makes it)";
        const std::string expected = std::string("GORVANTE.dat: ") + ::strerror_l(EISDIR, utf8);
        ::freelocale(utf8);
        if (expected == "GORVANTE.dat: Is a directory") GTEST_SKIP() << "no translated messages (libc-l10n)";
        ASSERT_NE(std::setlocale(LC_ALL, c.locale), nullptr) << c.locale << " is not installed";
        const auto failure = records::ScoreFile(dir).save({1, 2, 3});
        std::setlocale(LC_ALL, "C");
        EXPECT_EQ(failure, expected);
    }
}

// In a folder players share without the sticky bit, anyone may delete any
// name: the sweep takes only this player's own leftovers, never a temporary
// file of another user's, whatever it is named.
TEST_F(ScoreFileTest, TheSweepLeavesAnotherUsersTemporaryFiles) {
    if (!root()) GTEST_SKIP() << "only root can make a file another user owns";
    fs::permissions(dir, fs::perms::all);
    const fs::path theirs = dir / "GORVANTE.dat.tmpTheirs1", mine = dir / "GORVANTE.dat.tmpMine01";
    put(theirs, " 8  8 ");
    fs::permissions(theirs, fs::perms(0644));
    unprivileged::run([&] {
        put(mine, " 9  9 ");
        ASSERT_EQ(records::ScoreFile(dir).save({4, 5, 6}), std::nullopt);
        EXPECT_EQ(names(), (Names{"GORVANTE.dat", "GORVANTE.dat.tmpTheirs1"}));
    });
    EXPECT_EQ(get(theirs), " 8  8 ");
}

} // namespace
