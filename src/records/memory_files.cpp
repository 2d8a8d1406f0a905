// files.h over the folder in memory: one thread, one copy of the game in this
// page, so no lock is ever held by another, no save is ever cut short and
// nothing is ever left behind; tabs sharing the folder are kept apart by the
// page's write-back.
#include "records/files.h"
#include "records/memory_folder.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace records::files {
namespace fs = std::filesystem;
namespace {
std::string keyOf(const fs::path& name) { return name.generic_string(); }
} // namespace

Found find(const fs::path& name, std::size_t limit) {
    Found found;
    found.target = name;
    const auto& all = memory::files();
    const auto file = all.find(keyOf(name));
    if (file == all.end()) return found;
    found.kind = Kind::Regular;
    found.more = file->second.size() > limit;
    found.bytes = file->second.substr(0, limit + 1);
    return found;
}

Kind kindOf(const fs::path& name) { return memory::files().contains(keyOf(name)) ? Kind::Regular : Kind::Missing; }

std::optional<Failure> replace(const fs::path& target, std::string_view bytes, const fs::path&, const fs::path* aside) {
    auto& all = memory::files();
    if (aside) {
        const auto old = all.find(keyOf(target));
        if (old != all.end()) all[keyOf(*aside)] = old->second;
    }
    all[keyOf(target)] = std::string(bytes);
    return std::nullopt;
}

void removeLeftovers(const fs::path&) {}

std::vector<fs::path> journals(const fs::path& target) {
    const std::string prefix = keyOf(target) + ".pending-";
    std::vector<fs::path> out;
    const auto& all = memory::files();
    for (auto it = all.lower_bound(prefix); it != all.end() && it->first.starts_with(prefix); ++it)
        if (it->first.size() == prefix.size() + 16 &&
            it->first.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos)
            out.emplace_back(it->first);
    return out;
}

fs::path newJournalName(const fs::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    for (;;) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random()));
        fs::path name = target.string() + ".pending-" + hex;
        if (!memory::files().contains(keyOf(name))) return name;
    }
}

void removeFile(const fs::path& file) { memory::files().erase(keyOf(file)); }

FolderLock::FolderLock(const fs::path&, std::chrono::milliseconds) : held_(true) {}
// Nothing to let go of: the lock is this page's alone.
FolderLock::~FolderLock() { held_ = false; }

std::string errorText(int error) {
    const char* text = std::strerror(error);
    return text ? text : "error " + std::to_string(error);
}

} // namespace records::files

namespace records::memory {
Files& files() {
    static Files all;
    return all;
}
} // namespace records::memory
