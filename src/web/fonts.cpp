#include "web/fonts.h"
#include "model/face_metrics.h"
#include <array>
#include <utility>

namespace webui {
namespace {

// The substitutes the page ships, subset by make_fonts.py, by their names on
// the page. Noto Sans CJK JP stands in for IPAPGothic too: its licence allows
// a renamed subset.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Shipped{{
    {"Comic Neue", "GK Comic Neue"},
    {"RocknRoll One", "GK RocknRoll One"},
    {"Noto Sans CJK JP", "GK Noto Sans JP"},
}};

} // namespace

WebFace webFace(const model::Font& f) {
    const auto substitutes = model::substitutesFor(f.face);
    for (const model::Substitute& s : substitutes)
        for (const auto& [family, web] : Shipped)
            if (s.family == family) return {std::string(web), s.scale};
    return {"GK Noto Sans JP", model::substituteScale("Noto Sans CJK JP")};
}

} // namespace webui
