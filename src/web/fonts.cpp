#include "web/fonts.h"

namespace webui {

// The families are the subsets the build makes (make_fonts.py). Noto Sans CJK
// JP stands in for IPAPGothic too: its licence allows a renamed subset.
WebFace webFace(const model::Font& f) {
    // Comic Neue is narrower than the face it replaces; RocknRoll One draws its
    // symbols a little larger than the em square the layout's boxes allow for.
    if (f.face == "Comic Sans MS" || f.face == "Comic Sans Ms") return {"GK Comic Neue", 1.1};
    if (f.face == "ＤＦPOP体" || f.face == "ＤＦＰPOP体") return {"GK RocknRoll One", 0.85};
    return {"GK Noto Sans JP", 1.0};
}

} // namespace webui
