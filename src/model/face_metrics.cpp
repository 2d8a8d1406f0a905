#include "model/face_metrics.h"
#include <array>

namespace model {
namespace {

// Comic Neue is narrower than the face it replaces; RocknRoll One draws its
// symbols a little larger than the em square the layout's boxes allow for.
constexpr Substitute ComicNeue{"Comic Neue", 1.1};
constexpr Substitute RocknRoll{"RocknRoll One", 0.85};
constexpr Substitute NotoJp{"Noto Sans CJK JP"};
constexpr Substitute IpaP{"IPAPGothic"};

constexpr std::array Comic{ComicNeue};
constexpr std::array Gothic{IpaP, NotoJp};
constexpr std::array Pop{RocknRoll, NotoJp};
constexpr std::array Default{NotoJp, IpaP};

} // namespace

std::span<const Substitute> substitutesFor(std::string_view face) {
    if (face == "Comic Sans MS" || face == "Comic Sans Ms") return Comic;
    if (face == "ＭＳ Ｐゴシック") return Gothic;
    if (face == "ＤＦPOP体" || face == "ＤＦＰPOP体") return Pop;
    if (face.empty()) return Default;
    return {};
}

double substituteScale(std::string_view family) {
    for (const Substitute& s : {ComicNeue, RocknRoll, NotoJp, IpaP})
        if (s.family == family) return s.scale;
    return 1;
}

} // namespace model
