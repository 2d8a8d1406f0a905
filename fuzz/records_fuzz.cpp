// The score-file reader on any bytes: it never crashes or reads past its input,
// and whatever it reads, the writer writes back in a form it reads again as
// the same three records, whole.
#include "records/records.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const records::Parsed parsed = parseExactly(data, size);
    // Whole or not, the values it kept are what a save would write.
    roundTrip(parsed.values);
    return 0;
}
