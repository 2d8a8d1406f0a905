// What the layout writes in each web face: one line per widget with a
// caption, the face's family on the page, a tab, the caption. make_fonts.py
// subsets the faces no rule writes in to these characters. Run under node at
// build time.
#include "model/form1.h"
#include "model/form2_form3.h"
#include "web/fonts.h"
#include <algorithm>
#include <cstdio>
#include <string>

namespace {

void list(const model::Window& w) {
    for (const auto& widget : w.widgets())
        if (!widget->caption.empty()) {
            std::string caption = widget->caption;
            std::replace(caption.begin(), caption.end(), '\n', ' ');
            std::printf("%s\t%s\n", webui::webFace(widget->font).family.c_str(), caption.c_str());
        }
}

} // namespace

int main() {
    const model::Form1 form1;
    list(form1);
    list(*model::makeForm2());
    list(*model::makeForm3());
    return 0;
}
