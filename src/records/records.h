#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace records {

// The best score of each level, in the order the file keeps them.
struct Records {
    std::int32_t beginner = 0, normal = 0, master = 0;
    bool operator==(const Records&) const = default;
};

struct Parsed {
    Records values;     // a record that could not be read is 0
    bool whole = false; // three well-formed numbers were read
};

// Total over any input: never reads outside `text`, never overflows.
Parsed parseRecords(std::string_view text);

// The exact bytes of the file: " 12340  0  41000 \r\n".
std::string formatRecords(const Records& r);

// Per mode the higher of the two.
Records higher(const Records& a, const Records& b);

// MASTER opens once both easier levels reach 41000; its own record plays no part.
bool MasterUnlocked(const Records& r);

} // namespace records
