#include "records/records.h"
#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

namespace records {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kGaps = " \t\r\n";  // may come before a number
constexpr std::string_view kEnds = " \t,\r\n"; // ends a number

// One field, or nullopt when it is not a whole number that fits 32 bits.
std::optional<std::int32_t> toNumber(std::string_view field) {
    if (field.starts_with('+')) { // from_chars only knows '-'
        field.remove_prefix(1);
        if (field.starts_with('-')) return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

} // namespace

Parsed parseRecords(std::string_view text) {
    Parsed out;
    out.whole = true;
    std::size_t at = 0;
    for (std::int32_t* record : {&out.values.beginner, &out.values.normal, &out.values.master}) {
        at = text.find_first_not_of(kGaps, at);
        if (at == std::string_view::npos) {
            out.whole = false;
            break;
        }
        const std::size_t end = std::min(text.find_first_of(kEnds, at), text.size());
        // A bad field spoils only itself, so one damaged record keeps the others.
        if (const auto value = toNumber(text.substr(at, end - at))) *record = *value;
        else out.whole = false;
        at = text.find_first_not_of(kBlanks, end);
        if (at != std::string_view::npos && text[at] == ',') ++at;
    }
    return out;
}

std::string formatRecords(const Records& r) {
    std::string out;
    for (const std::int32_t value : {r.beginner, r.normal, r.master}) {
        char digits[16];
        char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
        if (value >= 0) out += ' '; // the sign column: blank unless negative
        out.append(digits, end);
        out += ' ';
    }
    out += "\r\n";
    return out;
}

Records higher(const Records& a, const Records& b) {
    return {std::max(a.beginner, b.beginner), std::max(a.normal, b.normal), std::max(a.master, b.master)};
}

bool MasterUnlocked(const Records& r) { return r.beginner >= 41000 && r.normal >= 41000; }

} // namespace records
