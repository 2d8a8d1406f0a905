/*
 * Copies whole files in and out of the temporary directory and picks the printed texts out of a
 * widget's drawing operations, in the order they were drawn.
 */
#include "fixture.h"
#include <fstream>
#include <sstream>

namespace fixture {

void TempDir::write(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps line ends unchanged.
    std::ofstream(path / name, std::ios::binary) << bytes;
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> World::printed(const model::Widget& panel) const {
    std::vector<std::string> out;
    for (const auto& op : panel.box().drawing())
        if (const auto* t = std::get_if<model::TextPrint>(&op)) out.push_back(t->text);
    return out;
}

} // namespace fixture
