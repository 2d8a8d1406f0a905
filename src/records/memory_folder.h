#pragma once
// The browser's files: it has no file system of its own, so the score file's
// folder lives in memory (memory_files.cpp implements files.h over it) and the
// page loads it from IndexedDB and writes it back.
#include <map>
#include <string>

namespace records::memory {

// Every file, by its full path ("/save/GORVANTE.dat"), to its bytes.
using Files = std::map<std::string, std::string, std::less<>>;
Files& files();

} // namespace records::memory
