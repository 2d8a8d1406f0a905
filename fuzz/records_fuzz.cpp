// The score-file reader on any bytes: it never crashes or reads past its input,
// and whatever it reads, the writer writes back in a form it reads again as
// the same three records, whole. A save over a file of those bytes keeps them
// whole as the backup (copied, or moved when longer than the reader reads)
// and leaves nothing else behind.
#include "records/records.h"
#include "records/score_file.h"
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace {

// An exactly-sized heap copy, so AddressSanitizer catches a read one byte past the end.
records::Parsed parseExactly(const void* bytes, std::size_t size) {
    const auto copy = std::make_unique_for_overwrite<char[]>(size);
    if (size) std::memcpy(copy.get(), bytes, size);
    return records::parseRecords(std::string_view(copy.get(), size));
}

[[noreturn]] void fail(const char* what, const records::Records& r, const std::string& written) {
    std::fprintf(stderr, "%s: %d %d %d written as \"%s\"\n", what, r.beginner, r.normal, r.master, written.c_str());
    std::abort();
}

// The written form reads back as exactly these records, whole, and writes again byte for byte.
void roundTrip(const records::Records& values) {
    const std::string written = records::formatRecords(values);
    if (!written.ends_with("\r\n")) fail("written line does not end in CR LF", values, written);
    const records::Parsed again = parseExactly(written.data(), written.size());
    if (!again.whole) fail("written records read back incomplete", values, written);
    if (again.values != values) fail("written records read back different", values, written);
    if (records::formatRecords(again.values) != written) fail("second write differs", values, written);
}

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

[[noreturn]] void failSave(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "save over the input: %s %s\n", what, detail.c_str());
    std::abort();
}

// One folder for the whole run: $GK_FUZZ_DIR (scripts/fuzz.sh makes one in
// memory and removes it), else a new one in the temporary folder.
const fs::path& folder() {
    static const fs::path dir = [] {
        if (const char* given = std::getenv("GK_FUZZ_DIR"); given && *given) return fs::path(given);
        std::string name = (fs::temp_directory_path() / "gk-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) failSave("no temporary folder");
        return fs::path(name);
    }();
    return dir;
}

void saveOver(const std::uint8_t* data, std::size_t size) {
    const fs::path file = folder() / "GORVANTE.dat", bak = folder() / "GORVANTE.dat.bak";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    records::ScoreFile scores(folder());
    const auto loaded = scores.load();
    const records::Records ours{1, 2, 3};
    const auto saved = scores.store(ours);
    if (saved.failure) failSave("failed:", *saved.failure);
    if (contents(file) != records::formatRecords(saved.values)) failSave("the file is not the records saved");
    if (loaded.whole) {
        const records::Records higher{std::max(loaded.values.beginner, 1), std::max(loaded.values.normal, 2),
                                      std::max(loaded.values.master, 3)};
        if (saved.values != higher) failSave("not the higher records");
        if (fs::exists(bak)) failSave("a whole file was backed up");
    } else {
        if (saved.values != ours) failSave("a damaged file's numbers were taken");
        if (contents(bak) != bytes) failSave("the backup is not the damaged bytes");
    }
    const auto names = std::distance(fs::directory_iterator(folder()), {});
    if (names != (loaded.whole ? 1 : 2)) failSave("something else was left in the folder");
    fs::remove(bak);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const records::Parsed parsed = parseExactly(data, size);
    // Whole or not, the values it kept are what a save would write.
    roundTrip(parsed.values);
    saveOver(data, size);
    return 0;
}
