// Where the countdown, the stage clear and the results print their words,
// and which tick of the results tally sounds its cue.
#include "steered_play.h"
#include <gtest/gtest.h>

using fixture::World;
using model::TextPrint;

namespace {

constexpr model::Color Magenta = model::rgb(255, 0, 255), Yellow = model::rgb(255, 255, 0), Black = model::rgb(0, 0, 0),
                       White = model::rgb(255, 255, 255), Cyan = model::rgb(0, 255, 255), Red = model::rgb(255, 0, 0),
                       Rose = model::rgb(255, 100, 100);
const model::Font Big{"Comic Sans Ms", 70}, Small{"Comic Sans Ms", 20};
const std::string Rule(35, '-');

TextPrint onBoad(const std::string& text, int x, int y, model::Color c) { return {text, double(x), double(y), Big, c}; }
TextPrint onClip(const std::string& text, int x, int y, model::Color c) {
    return {text, double(x), double(y), Small, c};
}

// Play until the stage is cleared by a strike with 40 left on the clock
// (TIME BONUS 2000), after `combo` - 1 strikes in a row: the best combo is `combo`.
void clearWithCombo(World& w, int combo) {
    for (int i = 1; i < combo; ++i) ASSERT_TRUE(w.strikeNext()); // too few to clear
    steered::waitForMonster(w);
    w.form.Nokori.setCaption("40");
    steered::clearingStrike(w);
    ASSERT_EQ(w.s.maxHit, combo);
}

} // namespace

TEST(PanelText, TheCountdownAndTheClearPrintAtTheirPlaces) {
    World w;
    w.start();
    EXPECT_EQ(steered::prints(w.form.Boad), std::vector<TextPrint>{onBoad("READY?", 500, 200, Magenta)});
    w.advance(3000);
    EXPECT_EQ(steered::prints(w.form.Boad), std::vector<TextPrint>{onBoad("GO!", 2000, 200, Magenta)});
    w.advance(1000);
    steered::clearingStrike(w);
    EXPECT_EQ(steered::prints(w.form.Boad), std::vector<TextPrint>{onBoad("CLEAR!", 700, 200, Magenta)});
}

TEST(PanelText, TheResultsLinesAtTheirPlacesAndTheMaxhitLineFromAComboOfTwo) {
    struct Case {
        int combo;
        bool maxHitLine;
        const char *hitBonus, *total;
    };
    for (const Case c : {Case{1, false, "100", "3600"}, Case{2, true, "200", "3700"}}) {
        SCOPED_TRACE(c.combo);
        World w;
        w.startAndPlay();
        clearWithCombo(w, c.combo);
        std::vector<TextPrint> first{onClip("PERFECT!", 2200, 100, Yellow), onClip("+1000pts", 4200, 100, Yellow)};
        if (c.maxHitLine) {
            first.push_back(onClip("MAXHIT", 800, 500, Black));
            first.push_back(onClip("2hit", 4200, 500, White));
        }
        for (const TextPrint& t :
             {onClip(Rule, 250, 800, Cyan), onClip("TIME BONUS", 800, 1100, Black), onClip("2000", 4200, 1100, White),
              onClip("HIT BONUS", 800, 1500, Black), onClip(c.hitBonus, 4200, 1500, White),
              onClip("VITAL BONUS", 800, 1900, Black), onClip("1500", 4200, 1900, White)})
            first.push_back(t);
        w.advance(2000);
        EXPECT_EQ(steered::prints(w.form.Clip), first);
        std::vector<TextPrint> second = first;
        for (const TextPrint& t :
             {onClip(Rule, 250, 2200, Cyan), onClip("TOTAL", 800, 2500, Rose), onClip(c.total, 4200, 2500, White)})
            second.push_back(t);
        w.advance(2000);
        EXPECT_EQ(steered::prints(w.form.Clip), second);
    }
}

TEST(PanelText, TheAllClearScreenAtItsPlaces) {
    World w;
    w.startAndPlay(1);
    w.s.stage = 5;
    // The bonuses (3600 and PERFECT's 1000) and the strike's 10 make 40000.
    w.form.Sco.setCaption(std::to_string(40000 - 4610));
    clearWithCombo(w, 1);
    w.advance(10000);
    const std::vector<TextPrint> allClear{
        onClip("ALL CLEAR!", 2200, 200, Red), onClip("YOUR SCORE IS ", 1800, 1000, Red),
        onClip("40000pts", 2500, 1500, Red),  onClip("YOUR GRADE IS", 1800, 2000, Red),
        onClip("S", 2500, 2500, White),       onClip("class", 4000, 2500, Red),
    };
    EXPECT_EQ(steered::prints(w.form.Clip), allClear);
}

// The cue of the results sounds on the first and the second tick only, and
// after the last stage not on the ticks of the ALL CLEAR screen either.
TEST(PanelText, TheTallySoundsOnItsFirstAndSecondTickOnly) {
    for (bool lastStage : {false, true}) {
        SCOPED_TRACE(lastStage ? "after stage 5" : "between stages");
        World w(fixture::UnbeatenRecords);
        w.startAndPlay();
        if (lastStage) w.s.stage = 5;
        clearWithCombo(w, 1);
        ASSERT_EQ(w.sound.played.back(), "wav/c.wav");
        const std::size_t atClear = w.sound.played.size();
        const int ticks = lastStage ? 8 : 5;
        for (int tick = 1; tick <= ticks; ++tick) {
            SCOPED_TRACE(tick);
            w.advance(1999);
            const std::size_t before = w.sound.played.size();
            w.advance(1);
            const std::vector<std::string> cues(w.sound.played.begin() + long(before), w.sound.played.end());
            EXPECT_EQ(cues, tick <= 2 ? std::vector<std::string>{"wav/a.wav"} : std::vector<std::string>{});
        }
        EXPECT_EQ(w.sound.played.size(), atClear + 2);
        EXPECT_FALSE(w.timer(8).enabled());
    }
}
