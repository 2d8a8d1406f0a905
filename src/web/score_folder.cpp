// The score file's folder as the page sees it: the page puts the files it
// read from IndexedDB in place before the game starts, and reads them back
// after each save to write back what changed. A folder is named with its
// last slash ("/save/"); bytes pass through one buffer.
#include "records/memory_folder.h"
#include <emscripten.h>
#include <string>
#include <string_view>

namespace {
// Made on first use: the page may call before the program's constructors run.
std::string& passing() {
    static std::string bytes;
    return bytes;
}
bool inFolder(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.starts_with(folder) &&
           path.find('/', folder.size()) == std::string_view::npos;
}
} // namespace

extern "C" {
// Room for `size` bytes, which the page fills for webfiles_put.
EMSCRIPTEN_KEEPALIVE char* webfiles_buffer(int size) {
    passing().assign(static_cast<std::size_t>(size), '\0');
    return passing().data();
}
EMSCRIPTEN_KEEPALIVE void webfiles_put(const char* path) { records::memory::files()[path] = passing(); }
// The file's size, its bytes then at webfiles_data(); -1: no such file.
EMSCRIPTEN_KEEPALIVE int webfiles_get(const char* path) {
    const auto& files = records::memory::files();
    const auto file = files.find(std::string_view(path));
    if (file == files.end()) return -1;
    passing() = file->second;
    return static_cast<int>(passing().size());
}
EMSCRIPTEN_KEEPALIVE const char* webfiles_data() { return passing().data(); }
// The names of the folder's files, each ended by a newline.
EMSCRIPTEN_KEEPALIVE const char* webfiles_names(const char* folder) {
    std::string& names = passing();
    names.clear();
    for (const auto& [path, bytes] : records::memory::files())
        if (inFolder(path, folder)) names.append(path, std::string_view(folder).size()).push_back('\n');
    return names.c_str();
}
EMSCRIPTEN_KEEPALIVE void webfiles_clear(const char* folder) {
    std::erase_if(records::memory::files(), [&](const auto& file) { return inFolder(file.first, folder); });
}
}
