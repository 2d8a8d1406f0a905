#pragma once

#include "records/records.h"
#include <filesystem>
#include <optional>
#include <string>

namespace records {

// GORVANTE.dat in one folder: loaded without ever blocking, saved atomically.
class ScoreFile {
public:
    explicit ScoreFile(std::filesystem::path dir = ".");

    struct Loaded {
        bool exists = false; // a regular file is there (devices, FIFOs, folders are not)
        Records values;
        bool whole = false;
    };
    // Never blocks, never throws. A file that exists but is not whole is copied
    // to GORVANTE.dat.bak by the next save, before that save replaces it.
    Loaded load();

    // nullopt on success, else one line naming the file and the failure.
    std::optional<std::string> save(const Records& r);

    const std::filesystem::path& path() const;

private:
    std::filesystem::path path_;
    bool needBackup_ = false;
    bool backedUp_ = false;
};

} // namespace records
