// The Windows front-end's painting and fonts, into bitmaps under Wine: GDI
// alone, no window and no display.
#include "label_changes.h"
#include "model/form1.h"
#include "model/form2_form3.h"
#include "model/picture_box.h"
#include "win32/canvas.h"
#include "win32/images.h"
#include "win32/look.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>
#include <windows.h>

namespace {
using win32ui::Scale;

// A 32-bit top-down bitmap to paint into, and its pixels.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the rows run from the top down, so row y starts at y * width_;
        // at 32 bits a pixel the rows have no padding.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc_ = ::CreateCompatibleDC(nullptr);
        bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        // The bitmap first held by the DC is kept so that it can be put back before ours is
        // deleted, since GDI does not delete a bitmap still selected into a DC.
        old_ = ::SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    // GDI may batch its drawing calls, so they are flushed before the bitmap's memory is read
    // directly.
    COLORREF at(int x, int y) const {
        ::GdiFlush();
        const std::uint32_t p = bits_[y * width_ + x];
        // The bitmap stores 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the channels are taken
        // apart and put together again: red is 0x00FF0000 in memory and 0x000000FF as a COLORREF.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Pixels of colour `c` in the rectangle.
    int count(RECT r, COLORREF c) const {
        int n = 0;
        // The rectangle is clipped to the canvas, and its right and bottom edges are excluded, as
        // usual for a RECT; a height of one therefore counts a single row.
        for (int y = std::max(0L, r.top); y < std::min<long>(height_, r.bottom); ++y)
            for (int x = std::max(0L, r.left); x < std::min<long>(width_, r.right); ++x) n += at(x, y) == c;
        return n;
    }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    std::uint32_t* bits_ = nullptr;
};

const int Dpis[] = {96, 144, 192};

TEST(Win32Paint, GaugeBarsSpanTheirScaleAtEveryDpi) {
    for (const int dpi : Dpis) {
        SCOPED_TRACE(dpi);
        model::Form1 f;
        f.St.box().setBackColor(model::rgb(255, 255, 255));
        f.St.box().fillBox(0, 0, 75, 11, model::rgb(255, 0, 0)); // half of 0 to 150, the whole height
        const Scale s{dpi};
        Canvas c(s.pxi(f.St.rect.width), s.pxi(f.St.rect.height));
        win32ui::paintPictureBox(c.dc(), f.St, s);
        // The sunken border, two logical pixels, then the inner area: 2640 x 165 twips.
        const int unit = int(std::lround(s.factor()));
        // Each ring of the border is one unit thick, so (0, 0) lies in the outer ring and (unit,
        // unit) is the first pixel of the inner one. A factor of 1.5 rounds to a unit of 2.
        EXPECT_EQ(c.at(0, 0), RGB(128, 128, 128));
        EXPECT_EQ(c.at(unit, unit), RGB(64, 64, 64));
        // Two rings on each of two sides take four units. At 96 DPI, 2640 twips at 15 to the pixel
        // leave 176 pixels, so about 176 / 2 + 1 = 89 red ones are expected in the middle row.
        const int inner = s.pxi(f.St.rect.width) - 4 * unit;
        const int middle = s.pxi(f.St.rect.height) / 2;
        const int red = c.count({0, middle, s.pxi(f.St.rect.width), middle + 1}, RGB(255, 0, 0));
        // Edges included: the bar reaches one device pixel past its far corner.
        EXPECT_NEAR(red, inner / 2 + 1, 1);
        // These columns are the left border, which has no red, and the first inner column, so the
        // count equals the inner height only if the bar fills that column from top to bottom.
        EXPECT_EQ(c.count({0, 2 * unit, 1 + 2 * unit, s.pxi(f.St.rect.height) - 2 * unit}, RGB(255, 0, 0)),
                  s.pxi(f.St.rect.height) - 4 * unit);
    }
}

TEST(Win32Paint, TitlePanelShowsItsColoursAndRedWordsOverShadowsAtEveryDpi) {
    win32ui::registerFonts();
    for (const int dpi : Dpis) {
        SCOPED_TRACE(dpi);
        model::Form1 f;
        const Scale s{dpi};
        Canvas c(s.pxi(f.Picture1.rect.width), s.pxi(f.Picture1.rect.height));
        win32ui::paintPictureBox(c.dc(), f.Picture1, s);
        EXPECT_EQ(c.at(s.pxi(150), s.pxi(150)), RGB(192, 255, 255));
        EXPECT_EQ(c.at(s.pxi(6000), s.pxi(4500)), RGB(192, 255, 255));
        // The thresholds grow with the area: 200 pixels at factor 1 become 800 at factor 2. Only
        // exact matches count, so blended edge pixels of the letters add nothing.
        const double area = s.factor() * s.factor();
        for (const char* word : {"Label9", "Label11"}) {
            SCOPED_TRACE(word);
            const RECT r = s.rect(f[word].rect);
            EXPECT_GT(c.count(r, RGB(255, 0, 0)), 200 * area);
        }
        const RECT shadow = s.rect(f.find("Label10")->rect);
        EXPECT_GT(c.count(shadow, RGB(0, 0, 192)), 100 * area);
    }
}

// The About window's icon fills its box at every DPI, from whichever drawing
// the program carries: each 96 DPI pixel becomes a square of them.
// The About icon fills its box at every DPI with the drawing made for the density:
// the 1x one stretched at 150 %, the 2x one at 200 %.
TEST(Win32Paint, AboutIconFillsItsBoxAtEveryDpi) {
    const auto about = model::makeForm3();
    const model::Widget& icon = (*about)["picIcon"];
    for (const int dpi : Dpis) {
        SCOPED_TRACE(dpi);
        const Scale s{dpi};
        const win32ui::Picture drawing = win32ui::picture(icon.picture, s.factor());
        ASSERT_EQ(drawing.density, dpi > 144 ? 2 : 1);
        const int own = 32 * drawing.density;
        Canvas picture(own, own);
        HDC from = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(from, drawing.bitmap);
        ::BitBlt(picture.dc(), 0, 0, own, own, from, 0, 0, SRCCOPY);
        ::SelectObject(from, old);
        ::DeleteDC(from);
        ASSERT_NE(picture.at(own / 2, own / 2), picture.at(0, 0)) << "the icon was not drawn";
        const int side = s.pxi(icon.rect.width);
        Canvas c(side, side);
        win32ui::paintPictureBox(c.dc(), icon, s);
        int differ = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) differ += c.at(x, y) != picture.at(x * own / side, y * own / side);
        EXPECT_EQ(differ, 0);
    }
}

// A label's layout is kept from paint to paint, and after any change to what it is laid
// out from it paints and reaches what a fresh layout of the same label does.
TEST(Win32Paint, ALabelsKeptLayoutFollowsEveryChangeToIt) {
    win32ui::registerFonts();
    model::WidgetSpec first = labels::toChange();
    // Filled, so its box shows, and red, on the canvas's black.
    first.opaque = true;
    first.fore = model::rgb(255, 0, 0);
    const model::WindowSpec spec{"one", "", 6000, 3000, model::rgb(255, 255, 255)};
    const model::Window one(spec, {first});
    model::Widget& l = one["l"];
    int dpi = 96;
    const auto changes = labels::changes(l, {
                                                {"another DPI", [&] { dpi = 144; }},
                                            });
    constexpr int Width = 800, Height = 400;
    // Every pixel the window's labels paint, and the rectangle the label says it reaches.
    auto painted = [&](const model::Window& w) {
        const Scale s{dpi};
        const Canvas c(Width, Height);
        win32ui::paintLightweight(c.dc(), w, "", s);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) pixels.push_back(c.at(x, y));
        const RECT r = win32ui::paintedRect(c.dc(), w["l"], s);
        return std::pair(pixels, std::vector<long>{r.left, r.top, r.right, r.bottom});
    };
    std::optional<std::pair<std::vector<COLORREF>, std::vector<long>>> before;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.make();
        const auto kept = painted(one);
        const model::Window fresh(spec, {l});
        const auto anew = painted(fresh);
        EXPECT_TRUE(kept.first == anew.first) << "the kept layout paints otherwise than a fresh one";
        EXPECT_EQ(kept.second, anew.second);
        // Each change shows, so a layout kept too long would have been caught.
        if (before) {
            EXPECT_TRUE(kept != *before);
        }
        before = kept;
    }
}

TEST(Win32Fonts, EveryFaceForJapaneseTextShowsIt) {
    win32ui::registerFonts();
    const wchar_t sample[] = L"体力気合ボタンを連打しろ";
    // The terminating null is left out, as it is no character to look up.
    constexpr int n = int(std::size(sample)) - 1;
    for (const char* face : {"ＭＳ Ｐゴシック", "ＤＦPOP体", "ＤＦＰPOP体", ""}) {
        SCOPED_TRACE(face);
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, win32ui::fontFor({face, 12}, 96));
        WORD glyphs[n] = {};
        // The flag makes GDI write 0xFFFF for a character the selected font lacks, where it would
        // otherwise give the font's default glyph; the count below must find none.
        ASSERT_EQ(::GetGlyphIndicesW(dc, sample, n, glyphs, GGI_MARK_NONEXISTING_GLYPHS), DWORD(n));
        EXPECT_EQ(std::count(std::begin(glyphs), std::end(glyphs), WORD(0xFFFF)), 0);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
}

} // namespace
