// The faces the layout names, as every front-end draws them: a line of each
// as tall as the layout's own boxes make it, and the stand-ins that draw each
// where it is missing, with their size scales.
#include "model/face_metrics.h"
#include "model/form1.h"
#include "model/form2_form3.h"
#include "model/panel_paints.h"
#include "model/picture_box.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace {

std::vector<const model::Window*> windows(const model::Form1& form1, const std::unique_ptr<model::Window>& form2,
                                          const std::unique_ptr<model::Window>& form3) {
    return {&form1, form2.get(), form3.get()};
}

} // namespace

// An auto-size label's box in the layout is one line of its text: its height is
// the line height of the named face at that size, to within a pixel. The star
// of the high-score window is left out: its box is shorter than a line of any
// face that draws it.
TEST(Faces, ALineOfEachFaceIsAsTallAsTheLayoutsAutoSizeLabels) {
    const model::Form1 form1;
    const auto form2 = model::makeForm2(), form3 = model::makeForm3();
    std::set<std::string> faces;
    for (const model::Window* win : windows(form1, form2, form3))
        for (const auto& w : win->widgets()) {
            if (w->kind != model::Kind::Label || !w->autoSize || w->caption == "★") continue;
            SCOPED_TRACE(win->name + "." + w->name + ", " + w->font.face + " " + std::to_string(w->font.points) +
                         " pt");
            const double line = model::lineMetrics(w->font).height() * model::pixels(w->font) * 15;
            EXPECT_LT(std::abs(line - w->rect.height), 15) << "a line is " << line << " twips tall";
            faces.insert(w->font.face);
        }
    EXPECT_EQ(faces, (std::set<std::string>{"", "Comic Sans MS"}));
}

// Each face the layout names, with its stand-ins best first and the scale each
// is drawn at; every face a window or a panel's print names has its row.
TEST(Faces, EachNamedFaceHasItsStandInsAndTheirScales) {
    struct StandIn {
        std::string family;
        double scale;
    };
    const std::vector<StandIn> comic{{"Comic Neue", 1.1}}, gothic{{"IPAPGothic", 1}, {"Noto Sans CJK JP", 1}},
        pop{{"RocknRoll One", 0.85}, {"Noto Sans CJK JP", 1}}, plain{{"Noto Sans CJK JP", 1}, {"IPAPGothic", 1}};
    const struct {
        std::string face;
        const std::vector<StandIn>& standIns;
    } cases[] = {
        {"Comic Sans MS", comic}, {"Comic Sans Ms", comic}, {"ＭＳ Ｐゴシック", gothic},
        {"ＤＦPOP体", pop},       {"ＤＦＰPOP体", pop},     {"", plain},
    };
    std::set<std::string> rows;
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.face + "\"");
        rows.insert(c.face);
        const auto got = model::substitutesFor(c.face);
        ASSERT_EQ(got.size(), c.standIns.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].family, c.standIns[i].family);
            EXPECT_DOUBLE_EQ(got[i].scale, c.standIns[i].scale);
            EXPECT_DOUBLE_EQ(model::substituteScale(c.standIns[i].family), c.standIns[i].scale);
        }
    }
    model::Form1 form1;
    const auto form2 = model::makeForm2(), form3 = model::makeForm3();
    std::set<std::string> named;
    for (const model::Window* win : windows(form1, form2, form3))
        for (const auto& w : win->widgets()) named.insert(w->font.face);
    model::Paint(form1, "READY?", 0, 0, model::rgb(255, 0, 255));
    for (const model::Widget* panel : {&form1.Boad, &form1.Clip})
        for (const auto& op : panel->box().drawing())
            if (const auto* t = std::get_if<model::TextPrint>(&op)) named.insert(t->font.face);
    EXPECT_EQ(named, rows);
}
