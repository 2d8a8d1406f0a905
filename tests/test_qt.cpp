// The real Qt windows, offscreen: what they draw at known points and what
// real key events reach the game. Time is still virtual: the tests move the
// scheduler themselves, far ahead of the real clock.
#include "assets/assets.h"
#include "fixture.h"
#include "label_changes.h"
#include "model/form2_form3.h"
#include "paint/painter.h"
#include "qt/accessibility.h"
#include "qt/app_style.h"
#include "qt/canvas.h"
#include "qt/dialog_frame.h"
#include "qt/fonts.h"
#include "qt/key_map.h"
#include "qt/look.h"
#include "qt/program.h"
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

struct QtWorld {
    fixture::TempDir dir;
    fixture::RecordingSound sound;
    fixture::RecordingBox box;
    qtui::Program program{sound, &box, dir.path};
    QtWorld() { program.start(); }
    model::Form1& form() { return program.form; }
    game::Game& game() { return program.game; }
    // The ticks, then the real clock's wake-up after them, as in the program.
    void advance(game::Millis ms) {
        program.timers.advance(ms);
        program.door.tick();
    }
    QImage shot(qreal dpr = 1) {
        QWidget& v = program.window.view();
        QImage img(v.size() * dpr, QImage::Format_RGB32);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::black);
        v.render(&img);
        return img;
    }
};

// Pixel at a point given in twips of the client area.
QColor at(const QImage& img, int x, int y) {
    // There are 15 twips to a logical pixel, and pixelColor counts device pixels, hence the
    // factor. The point (6000, 2500) is pixel (400, 166) at 1x and (800, 333) at 2x; fractions are
    // cut off.
    const qreal dpr = img.devicePixelRatio();
    return img.pixelColor(int(x / 15.0 * dpr), int(y / 15.0 * dpr));
}

// Counts the device pixels in a twip rectangle whose colour is close to c. The rectangle is left,
// top, width, height, and the far edges are excluded: {655, 420, 3000, 735} covers columns 43 to
// 242 and rows 28 to 75 at 1x. Counting suits antialiased text, where no single pixel is sure to
// have the pure colour.
int countNear(const QImage& img, QRect twips, QColor c, int tolerance = 40) {
    const qreal dpr = img.devicePixelRatio();
    int n = 0;
    for (int y = int(twips.top() / 15.0 * dpr); y < int(twips.bottom() / 15.0 * dpr); ++y)
        for (int x = int(twips.left() / 15.0 * dpr); x < int(twips.right() / 15.0 * dpr); ++x) {
            const QColor p = img.pixelColor(x, y);
            // The distance is the sum of the three channel differences, and the comparison adds 0
            // or 1. Against pure red with tolerance 40, (240, 10, 5) is 30 away and counts, while
            // (215, 20, 0) is 60 away and does not.
            n += std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) <=
                 tolerance;
        }
    return n;
}

// Pale and Green are flat fills and are compared exactly; Red and Shadow belong to lettering and
// are counted with countNear.
const QColor Pale(192, 255, 255), Green(0, 128, 0), Red(255, 0, 0), Shadow(0, 0, 192);

} // namespace

TEST(QtWindow, MainWindowGeometryAndMenu) {
    QtWorld w;
    EXPECT_EQ(w.program.window.windowTitle(), "GORVANTE KELDRO");
    EXPECT_EQ(w.program.window.view().size(), QSize(414, 330));
    const auto actions = w.program.window.menuBar()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "END");
    EXPECT_EQ(actions[1]->text(), "バージョン情報");
    EXPECT_FALSE(w.program.window.windowFlags() & Qt::WindowCloseButtonHint);
    // Equal minimum and maximum sizes are what keep the user from resizing the window, so the
    // fixed twip coordinates in these tests stay valid.
    EXPECT_EQ(w.program.window.minimumSize(), w.program.window.maximumSize());
}

// The menu bar's extension button, read late, still draws the style's own icon.
// Alt, then an arrow: the command the keyboard is on is drawn chosen, in the highlight.
TEST(QtWindow, TheMenuBarShowsTheCommandTheKeyboardIsOn) {
    QtWorld w;
    w.program.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.program.window));
    QMenuBar* bar = w.program.window.menuBar();
    const QRect version = bar->actionGeometry(bar->actions()[1]);
    auto highlighted = [&] {
        const QImage img = bar->grab().toImage();
        const QColor highlight = bar->palette().color(QPalette::Highlight);
        int n = 0;
        for (int y = version.top(); y <= version.bottom(); ++y)
            for (int x = version.left(); x <= version.right(); ++x) n += img.pixelColor(x, y) == highlight;
        return n;
    };
    EXPECT_EQ(highlighted(), 0);
    QTest::keyClick(&w.program.window, Qt::Key_Alt);
    QTest::keyClick(bar, Qt::Key_Right);
    ASSERT_TRUE(bar->hasFocus());
    EXPECT_GT(highlighted(), version.width() * version.height() / 2);
}

// The menu bar's extension button, read late, still draws the style's own icon.
TEST(QtWindow, TheMenuBarsExtensionButtonHasTheStylesIcon) {
    QtWorld w;
    // The object name is the one Qt itself gives the button that a menu bar shows when its actions
    // do not fit. It exists as a child even while every action fits.
    const auto* ext = w.program.window.menuBar()->findChild<QToolButton*>("qt_menubar_ext_button");
    ASSERT_NE(ext, nullptr);
    const QImage drawn = ext->icon().pixmap(QSize(16, 16)).toImage();
    ASSERT_FALSE(drawn.isNull());
    // This relies on main() having installed the style: the application style must be a proxy, so
    // that the icon of the style beneath it can be fetched for comparison.
    const auto* proxy = dynamic_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    const QImage own =
        proxy->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(QSize(16, 16)).toImage();
    // Both images go through the same format first, because QImage's equality also compares
    // formats and two equal pictures could otherwise differ.
    EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32), own.convertToFormat(QImage::Format_ARGB32));
}

TEST(QtWindow, TitleScreenColoursAtKnownPoints) {
    // A fresh world for each density, so that both pictures show the untouched title screen.
    for (qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        QtWorld w;
        const QImage img = w.shot(dpr);
        EXPECT_EQ(img.size(), QSize(414, 330) * dpr);
        EXPECT_EQ(at(img, 150, 150), Pale);
        EXPECT_EQ(at(img, 6000, 2500), Pale); // the grid hides under the title panel
        // The area of lettering grows with the square of the density, so the least count does too:
        // 200 pixels at 1x, 800 at 2x.
        EXPECT_GT(countNear(img, {655, 420, 3000, 735}, Red), 200 * dpr * dpr);
        EXPECT_GT(countNear(img, {720, 480, 3000, 735}, Shadow), 50 * dpr * dpr);
        EXPECT_GT(countNear(img, {3080, 1500, 2500, 735}, Red), 150 * dpr * dpr);
        EXPECT_EQ(at(img, 400, 3560), Pale);                                                // inside the frame
        EXPECT_NE(at(img, 840 + 660, 4080 + 240), Pale);                                    // START button face
        // The wide tolerance of 200 lets the grey edges of thin strokes count as black, and the
        // threshold grows only linearly with the density.
        EXPECT_GT(countNear(img, {4200, 3240, 1095, 255}, QColor(0, 0, 0), 200), 10 * dpr); // ？？？？？？
    }
}

TEST(QtWindow, ATwoTimesDisplayDrawsAtItsOwnResolution) {
    QtWorld w;
    const QImage img = w.shot(2);
    // Antialiased text at 2x has detail between the 1x pixels: two neighbouring
    // device pixels inside one logical pixel differ somewhere in the title.
    int differing = 0;
    // x steps over even device pixels, so each comparison stays within one logical pixel. A 1x
    // picture merely enlarged would have equal pairs everywhere and give 0. The ranges are the
    // title's rows 28 to 76 and columns 43 to 242, doubled.
    for (int y = 2 * 28; y < 2 * 77; ++y)
        for (int x = 2 * 43; x < 2 * 243; x += 2) differing += img.pixel(x, y) != img.pixel(x + 1, y);
    EXPECT_GT(differing, 100);
}

TEST(QtWindow, CountdownPanelAndAHalfRefilledGauge) {
    QtWorld w;
    // The click goes to the real child widget of the button, so this also proves that the widget
    // is wired to the game. Picture1 must hide, or the panel would cover what is examined below.
    QTest::mouseClick(w.program.window.view().viewOf(w.form().Command3), Qt::LeftButton);
    ASSERT_FALSE(w.form().Picture1.visible);
    // The scheduler is moved by hand, so the refill stops exactly here, at 75 of 150. That puts
    // the boundary in the middle of each gauge, and the samples at one quarter and three quarters
    // of the width lie well away from it.
    w.advance(15); // fifteen refill ticks: level 75
    const QImage img = w.shot();
    // READY? in magenta, 70 pt, from (500, 200) on Boad.
    EXPECT_GT(countNear(img, {500, 960 + 200, 4000, 1400}, QColor(255, 0, 255)), 1500);
    EXPECT_EQ(at(img, 5500, 3000), Green);
    // St: white on the left half, orange with a yellow top on the right half.
    const int stInner = 135 + 30, top = 495 + 30;
    // White at one quarter and colour at three quarters shows that St fills from the right, the
    // mirror image of Hp below. The 30 twips added to its left and top step over the border; 2640
    // is the inner width.
    EXPECT_EQ(at(img, stInner + 2640 / 4, top + 120), QColor(255, 255, 255));
    EXPECT_EQ(at(img, stInner + 2640 * 3 / 4, top + 30), QColor(255, 255, 0));
    EXPECT_EQ(at(img, stInner + 2640 * 3 / 4, top + 140), QColor(255, 200, 100));
    // Hp fills from the left.
    const int hpInner = 3405 + 30;
    EXPECT_EQ(at(img, hpInner + 2640 / 4, top + 30), QColor(255, 255, 100));
    EXPECT_EQ(at(img, hpInner + 2640 * 3 / 4, top + 120), QColor(255, 255, 255));
    // The charge gauge starts white.
    EXPECT_EQ(at(img, 135 + 900, 4260 + 110), QColor(255, 255, 255));
}

TEST(QtWindow, PlayShowsTheGridAndTheStruckPicture) {
    QtWorld w;
    w.game().Command3_Click();
    w.advance(5000);
    // Finds the first visible picture of the nine, which is the cell to strike. The -1 for none is
    // caught by the assertion below, before it could be used as an index.
    const int i = [&] {
        for (int k = 0; k < 9; ++k)
            if (w.form().E[k]->visible) return k;
        return -1;
    }();
    ASSERT_GE(i, 0);
    // The rectangle is in twips of the client area even though the picture sits inside a
    // container, so it can be given to countNear as it is and divided by 15 for the mouse.
    const model::Rect cell = w.form().absolute(*w.form().E[i]);
    QImage img = w.shot();
    EXPECT_GT(countNear(img, {cell.left, cell.top, cell.width, cell.height}, QColor(40, 80, 220), 120), 200);
    // The strike is a Click: it lands on the release.
    const QPoint middle((cell.left + cell.width / 2) / 15, (cell.top + cell.height / 2) / 15);
    QTest::mousePress(&w.program.window.view(), Qt::LeftButton, {}, middle);
    // The score must still be 0 between press and release. The virtual clock does not move between
    // the two events, so the monster cannot leave the cell in the meantime.
    EXPECT_EQ(w.game().score(), 0);
    QTest::mouseRelease(&w.program.window.view(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(w.game().score(), 10);
    // The earlier image is a snapshot from before the strike; the view has to be rendered again to
    // show the struck picture.
    img = w.shot();
    EXPECT_GT(countNear(img, {cell.left, cell.top, cell.width, cell.height}, QColor(255, 230, 0), 90), 100);
}

TEST(QtWindow, TheTitlePanelShowsTheIconPointerEverythingElseTheArrow) {
    QtWorld w;
    qtui::ClientView& v = w.program.window.view();
    // viewOf gives the real QWidget behind a model widget. The title panel has one, so its cursor
    // can be set apart from the cursor of the view around it.
    const QCursor icon = v.viewOf(w.form().Picture1)->cursor();
    ASSERT_EQ(icon.shape(), Qt::BitmapCursor);
    EXPECT_EQ(icon.hotSpot(), QPoint(7, 7));
    // A small square within a square, across its middle row: edge, ring, edge,
    // centre; drawn for the display's density (QT_SCALE_FACTOR=2: 32 pixels).
    const QImage img = icon.pixmap().toImage();
    const int d = qRound(icon.pixmap().devicePixelRatio());
    // The rounded density of the cursor must match the application's, since the expected image
    // size and the sampling below are both worked out from it.
    EXPECT_EQ(d, qRound(qApp->devicePixelRatio()));
    ASSERT_EQ(img.size(), QSize(16, 16) * d);
    // Reads the middle device pixel of a logical column, on the row at logical height 8. With d =
    // 2, column 5 is device pixel 11 on row 16. It hides the file's own at(), which takes twips.
    auto at = [&](int x) { return img.pixelColor(x * d + d / 2, 8 * d); };
    EXPECT_EQ(at(0).alpha(), 0);
    EXPECT_EQ(at(1), QColor(Qt::black));
    EXPECT_EQ(at(3), QColor(Qt::white));
    EXPECT_EQ(at(5), QColor(Qt::black));
    EXPECT_EQ(at(8), QColor(Qt::white));
    EXPECT_EQ(at(10), QColor(Qt::black));
    EXPECT_EQ(at(14), QColor(Qt::black));
    EXPECT_EQ(v.cursor().shape(), Qt::ArrowCursor); // the painted widgets
    for (const auto& widget : w.form().widgets()) {
        // viewOf gives null for a widget that the view paints itself; such a widget shows the
        // view's own cursor, checked above. Picture1 is left out because it alone has the bitmap
        // cursor.
        if (QWidget* real = v.viewOf(*widget); real && widget.get() != &w.form().Picture1) {
            EXPECT_EQ(real->cursor().shape(), Qt::ArrowCursor) << widget->name;
        }
    }
}

TEST(QtKeys, VirtualKeyCodes) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int vk;
    };
    // The same Qt key gives different codes with and without the keypad modifier: 8 is 56 on the
    // main row and 104 on the keypad. Shift changes neither arrows nor keypad digits, so holding
    // it must not alter the result.
    const Case cases[] = {
        {Qt::Key_Left, {}, 37},
        {Qt::Key_Up, {}, 38},
        {Qt::Key_Right, {}, 39},
        {Qt::Key_Down, {}, 40},
        // The keypad with Num Lock off sends arrows; with it on, digits.
        {Qt::Key_Up, Qt::KeypadModifier, 38},
        {Qt::Key_Left, Qt::KeypadModifier, 37},
        {Qt::Key_8, Qt::KeypadModifier, 104},
        {Qt::Key_2, Qt::KeypadModifier, 98},
        {Qt::Key_4, Qt::KeypadModifier, 100},
        {Qt::Key_6, Qt::KeypadModifier, 102},
        {Qt::Key_8, Qt::KeypadModifier | Qt::ShiftModifier, 104},
        {Qt::Key_Up, Qt::ShiftModifier, 38},
        {Qt::Key_8, {}, 56},
        {Qt::Key_A, {}, 65},
    };
    for (const Case& c : cases) {
        // The event is made by hand, with no text and no native codes, so the mapping has only the
        // key and the modifiers to work from.
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(qtui::virtualKey(e), c.vk) << c.key;
    }
}

TEST(QtKeys, RealKeyEventsReachTheGameAndNothingElseDuringPlay) {
    QtWorld w;
    auto* option2 = static_cast<QRadioButton*>(w.program.window.view().viewOf(w.form().Option2));
    w.program.window.activateWindow();
    // Focus is given only in an active window, and activation comes through the event loop in real
    // time. Without this wait setFocus() might not yet take effect, and keys would go elsewhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.program.window));
    option2->setFocus();
    // The focus is put on an option button before play starts on purpose: arrow keys are what a
    // radio button would take for itself, so this is the hardest case for keys meant for the game.
    w.game().Command3_Click();
    w.advance(4000);
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    const Press charges[] = {{Qt::Key_Up, {}},
                             {Qt::Key_Down, {}},
                             {Qt::Key_8, Qt::KeypadModifier},
                             {Qt::Key_2, Qt::KeypadModifier},
                             {Qt::Key_Up, Qt::KeypadModifier}};
    // The charge counts down from 100, one for each press: the five keys below must leave 99, 98,
    // 97, 96 and 95. The macro evaluates its arguments once, so the decrement inside it happens
    // once per key.
    int kiai = 100;
    for (const Press& p : charges) {
        // The target is looked up anew for each press, since the focus may move during play; with
        // no focused widget the key goes to the window, as a real one would.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w.program.window;
        QTest::keyClick(target, p.key, p.mods);
        EXPECT_EQ(w.game().s.kiai, --kiai) << p.key;
    }
    QTest::keyClick(&w.program.window, Qt::Key_Up, {}, -1);
    // Zero is the fully charged state, set directly here instead of by a hundred presses. Only
    // then is the keypad 4 below expected to start the special, seen as special becoming 1.
    w.game().s.kiai = 0;
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w.program.window;
    QTest::keyClick(target, Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(w.game().s.special, 1);
    // These arrows go straight to the option button. On the title screen they would change the
    // choice; during play both the model and the real button must keep Option2.
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) QTest::keyClick(option2, k);
    EXPECT_TRUE(w.form().Option2.selected);
    EXPECT_TRUE(option2->isChecked());
    EXPECT_FALSE(w.form().Option1.selected);
}

TEST(QtKeys, OnTheTitleScreenArrowsMoveBetweenTheOptions) {
    QtWorld w;
    auto* option2 = static_cast<QRadioButton*>(w.program.window.view().viewOf(w.form().Option2));
    w.program.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.program.window));
    option2->setFocus();
    QTest::keyClick(option2, Qt::Key_Left);
    EXPECT_TRUE(w.form().Option1.selected);
    // Starting the game shows that the key changed more than the look of the buttons: with Option1
    // chosen the mode is 0.
    w.game().Command3_Click();
    EXPECT_EQ(w.game().s.mode, 0);
}

TEST(QtKeys, TheOptionGroupIsOneTabStopEnteredAtTheSelectedOption) {
    QtWorld w;
    qtui::ClientView& v = w.program.window.view();
    w.program.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.program.window));
    // Gives the object name of the focused widget, or an empty string when nothing has the focus,
    // so a lost focus shows up as a failed comparison.
    auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    // The gauges lie under the title panel: the focus passes over them.
    EXPECT_EQ(focused(), "Option2");
    QStringList stops;
    // Five presses make a full circle: four other stops and then Option2 again. Option1 is absent
    // from the list because the group is entered only at its selected option.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << focused();
    }
    EXPECT_EQ(stops, (QStringList{"Command2", "Command3", "Command1", "Picture1", "Option2"}));
    // Back into the group, then along it with an arrow: the choice moves with the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab has moved on to Command2, so Backtab enters the group from behind. It must land on the
    // selected option, whichever side the focus comes from.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(focused(), "Option2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(focused(), "Option1");
    EXPECT_TRUE(w.form().Option1.selected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), "Command2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(focused(), "Option1");
    // This is how the group stays a single stop: an option that is not selected loses the Tab bit
    // of its focus policy. After the move to Option1 that applies to Option2.
    EXPECT_EQ(v.viewOf(w.form().Option2)->focusPolicy() & Qt::TabFocus, 0);
    // In play the gauges show, and take their places in the order again.
    w.game().Command3_Click();
    w.advance(4000);
    // The focus is put on the first gauge by hand, so the test does not depend on where starting
    // the game left it.
    v.viewOf(w.form().St)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), "Hp");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), "Spg");
}

// After a game the focus is on a stop that shows: START, so Enter begins the next game,
// or wherever the keys take it from there.
TEST(QtKeys, AfterAGameTheFocusShowsAndEnterActsOnIt) {
    const struct {
        game::EndKind end;
        std::vector<Qt::Key> keys;
        game::Phase after;
    } cases[] = {{game::EndKind::TimeOver, {Qt::Key_Return}, game::Phase::Countdown},
                 {game::EndKind::GameOver, {Qt::Key_Return}, game::Phase::Countdown},
                 {game::EndKind::TimeOver, {Qt::Key_Backtab, Qt::Key_Return}, game::Phase::HighScoreShown}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.size());
        QtWorld w;
        w.program.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.program.window));
        // The player starts the game from the keyboard: Tab to START, then Enter.
        for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}) QTest::keyClick(QApplication::focusWidget(), k);
        ASSERT_EQ(w.game().phase(), game::Phase::Countdown);
        w.advance(4000);
        for (int i = 0; i < 2000 && w.game().phase() != game::Phase::Title; ++i) {
            if (c.end == game::EndKind::GameOver) // a miss on every empty hole
                for (int hole = 0; hole < 9; ++hole)
                    if (!w.form().E[hole]->visible && !w.form().Spic[hole]->visible) w.game().Hole_Click(hole);
            w.advance(100);
        }
        ASSERT_EQ(w.game().phase(), game::Phase::Title);
        ASSERT_FALSE(w.box.shown.empty());
        EXPECT_EQ(w.box.shown.front().first, c.end == game::EndKind::TimeOver ? "TIME OVER" : "GAME OVER ");
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), "Command3");
        EXPECT_TRUE(focus->isVisible());
        for (Qt::Key k : c.keys) QTest::keyClick(QApplication::focusWidget(), k);
        EXPECT_EQ(w.game().phase(), c.after);
    }
}

TEST(QtSmallWindows, HighScoreWindowHidesTheMainWindowAndComesBack) {
    QtWorld w;
    QTest::mouseClick(w.program.window.view().viewOf(w.form().Command2), Qt::LeftButton);
    // The window is asked for by its model name after the click.
    qtui::DialogFrame* f2 = w.program.window.smallWindow("Form2");
    ASSERT_NE(f2, nullptr);
    EXPECT_TRUE(f2->isVisible());
    EXPECT_FALSE(w.program.window.isVisible());
    EXPECT_TRUE(f2->windowFlags() & Qt::FramelessWindowHint);
    // The view is the client area alone, without the drawn frame: 393 by 308 pixels, or 5895 by
    // 4620 twips, which is why the heading is looked for over a width of 5895.
    EXPECT_EQ(f2->view().size(), QSize(393, 308));
    QImage img(f2->view().size(), QImage::Format_RGB32);
    f2->view().render(&img);
    EXPECT_EQ(at(img, 100, 100), QColor(0, 192, 192));
    EXPECT_EQ(at(img, 2610 + 50, 1200 + 90), QColor(255, 128, 128));
    EXPECT_EQ(at(img, 3480 + 30, 1680 + 90), QColor(0, 255, 0));
    EXPECT_GT(countNear(img, {0, 240, 5895, 450}, QColor(0, 0, 255)), 100);
    // A click on its own client area is its own: where START lies on the main window, nothing.
    QTest::mouseClick(&f2->view(), Qt::LeftButton, {}, QPoint(1500 / 15, 4300 / 15));
    EXPECT_TRUE(f2->isVisible());
    EXPECT_TRUE(w.form().Picture1.visible);
    // Closing must take the same way out as the button, since the main window is hidden: if only
    // this window went away, no window would be left on screen.
    f2->close(); // the platform's close acts as O.K.
    EXPECT_FALSE(f2->isVisible());
    EXPECT_TRUE(w.program.window.isVisible());
}

TEST(QtSmallWindows, IconsInEverySizeTheMainWindowsTitlePictureTheSmallWindowsMonsterFace) {
    QtWorld w;
    // The main window takes its icon once its first frame is on screen.
    EXPECT_TRUE(w.program.window.windowIcon().isNull());
    // The icon arrives through real events, so this turns the event loop until it is there or the
    // wait times out. Moving the virtual clock would not be enough.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.program.window.windowIcon().isNull(); }));
    w.game().Command2_Click();
    // The high-score window is closed before the About window is opened. Both remain obtainable
    // from smallWindow() afterwards, hidden or not, so their icons can be read in one loop.
    w.game().Form2_Command1_Click();
    w.game().Vol_Click();
    const struct {
        QWidget* window;
        const char* picture;
    } cases[] = {{&w.program.window, "title"},
                 {w.program.window.smallWindow("Form2"), "face"},
                 {w.program.window.smallWindow("Form3"), "face"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        ASSERT_NE(c.window, nullptr);
        const QIcon icon = c.window->windowIcon();
        QList<QSize> sizes;
        for (int n : {16, 24, 32, 48, 64, 128, 256}) sizes << QSize(n, n);
        EXPECT_EQ(icon.availableSizes(), sizes);
        // Comparing the smallest and the largest picture pixel by pixel shows that the sizes are
        // separate drawings taken from the resources, not one picture scaled. The ratio 1.0 asks
        // for exactly n by n pixels on any display.
        for (int n : {16, 256})
            EXPECT_EQ(icon.pixmap(QSize(n, n), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                      QImage(QString(":/assets/window/%1-%2.png").arg(c.picture).arg(n))
                          .convertToFormat(QImage::Format_ARGB32));
    }
}

// The About window's icon is the title picture drawn for the display's density, not
// the 1x drawing with each pixel doubled.
TEST(QtSmallWindows, TheAboutIconIsTheDrawingMadeForTheDensity) {
    QtWorld w;
    w.game().Vol_Click();
    qtui::ClientView& about = w.program.window.smallWindow("Form3")->view();
    QWidget* icon = about.viewOf(about.model()["picIcon"]);
    for (const auto& [dpr, drawing] : {std::pair{1.0, "title.png"}, std::pair{2.0, "title@2x.png"}}) {
        SCOPED_TRACE(drawing);
        const QImage want = QImage(QString(":/assets/") + drawing).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(want.size(), QSize(32, 32) * dpr);
        QImage img(icon->size() * dpr, QImage::Format_RGB32);
        img.setDevicePixelRatio(dpr);
        icon->render(&img);
        QImage got = img.copy(QRect(QPoint(), want.size()));
        got.setDevicePixelRatio(1);
        EXPECT_EQ(got, want);
    }
}

TEST(QtSmallWindows, TheHighScoreWindowsFrameReachesItsLastPixelsAndItHasNoName) {
    QtWorld w;
    w.game().Command2_Click();
    qtui::DialogFrame* f2 = w.program.window.smallWindow("Form2");
    ASSERT_NE(f2, nullptr);
    // The title is empty although the window shows a heading; its accessible name is tested
    // separately below.
    EXPECT_EQ(f2->windowTitle(), "");
    for (qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        QImage img(f2->size() * dpr, QImage::Format_RGB32);
        img.setDevicePixelRatio(dpr);
        // This renders the whole frame, not only view(), since the border under test lies outside
        // the client area.
        f2->render(&img);
        // The outermost device pixel and the one a logical pixel further in must belong to
        // different border lines. At 2x the dark line fills the last two columns, and right - 2 is
        // already in the shaded one. Sampling at half height and half width avoids the corners,
        // where lines meet.
        const int right = img.width() - 1, bottom = img.height() - 1, in = int(dpr); // one logical pixel in
        const QColor dark(64, 64, 64), shade(128, 128, 128), light(212, 208, 200);
        EXPECT_EQ(img.pixelColor(right, img.height() / 2), dark);
        EXPECT_EQ(img.pixelColor(img.width() / 2, bottom), dark);
        EXPECT_EQ(img.pixelColor(right - in, img.height() / 2), shade);
        EXPECT_EQ(img.pixelColor(img.width() / 2, bottom - in), shade);
        EXPECT_EQ(img.pixelColor(0, img.height() / 2), light);
        EXPECT_EQ(img.pixelColor(img.width() / 2, 0), light);
        EXPECT_EQ(img.pixelColor(in, img.height() / 2), QColor(Qt::white));
    }
}

TEST(QtSmallWindows, HighScoreWindowOkHasTheFocusSoEnterPressesItAndEscDoesNothing) {
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        // Each key needs its own world, because pressing it closes the window.
        QtWorld w;
        w.game().Command2_Click();
        qtui::DialogFrame* f2 = w.program.window.smallWindow("Form2");
        ASSERT_NE(f2, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f2));
        // The button is found through the model by name and then through the view, giving the real
        // widget that must hold the focus.
        QWidget* ok = f2->view().viewOf((*w.game().form2())["Command1"]);
        EXPECT_EQ(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Escape);
        EXPECT_TRUE(f2->isVisible());
        // The Enter key of the keypad comes as a different Qt key and carries the keypad modifier;
        // both kinds must press the button.
        QTest::keyClick(ok, enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_FALSE(f2->isVisible()) << enter;
        EXPECT_TRUE(w.program.window.isVisible());
    }
}

// Once the keyboard has been used the focus shows wherever it is: opened from the
// keyboard, the high-score window draws its O.K. with the focus, opened by a click not.
TEST(QtSmallWindows, OnceTheKeyboardIsUsedTheFocusShows) {
    auto okDrawn = [](bool byKeyboard) {
        QtWorld w;
        w.program.window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w.program.window));
        QWidget* high = w.program.window.view().viewOf(w.form().Command2);
        if (byKeyboard) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), high);
            QTest::keyClick(high, Qt::Key_Return);
        } else {
            QTest::mouseClick(high, Qt::LeftButton);
        }
        qtui::DialogFrame* f2 = w.program.window.smallWindow("Form2");
        EXPECT_TRUE(f2 && QTest::qWaitForWindowActive(f2));
        QWidget* ok = f2->view().viewOf((*w.game().form2())["Command1"]);
        EXPECT_EQ(QApplication::focusWidget(), ok);
        return ok->grab().toImage();
    };
    EXPECT_NE(okDrawn(true), okDrawn(false));
}

TEST(QtSmallWindows, AboutWindowEnterAndEscHideIt) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QtWorld w;
        // The second menu action is the one that opens this window. Unlike the high-score window
        // it leaves the main window visible.
        w.program.window.menuBar()->actions()[1]->trigger();
        qtui::DialogFrame* f3 = w.program.window.smallWindow("Form3");
        ASSERT_NE(f3, nullptr);
        EXPECT_TRUE(f3->isVisible());
        EXPECT_TRUE(w.program.window.isVisible());
        EXPECT_EQ(f3->windowTitle(), "バージョン情報");
        QImage img(f3->view().size(), QImage::Format_RGB32);
        f3->view().render(&img);
        EXPECT_GT(countNear(img, {840, 240, 3165, 840}, Red), 100);
        // The key goes to the frame itself and not to its button, so the frame has to handle or
        // pass on both keys.
        QTest::keyClick(f3, key);
        EXPECT_FALSE(f3->isVisible()) << key;
    }
}

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that line. Set later it would have no effect, and the tests would open real
    // windows.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gk_init_assets();
    // Style, fonts and accessibility are installed once for the whole process, before any test
    // builds a window. The expected colours, text widths and names all depend on them.
    qtui::installStyle();
    qtui::registerFonts();
    qtui::installAccessibility();
    ::testing::InitGoogleTest(&argc, argv);
    // Tests register themselves while the program's static objects are initialised, before main()
    // runs, so those defined further down in the file run as well.
    return RUN_ALL_TESTS();
}

// What a reader finds in a view, in its order: each child's role and name.
std::vector<std::pair<QAccessible::Role, QString>> readOut(QWidget& view) {
    // With no interface for the view the loop does not run and the result is empty, the same as
    // for a view without children.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
    std::vector<std::pair<QAccessible::Role, QString>> out;
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* c = iface->child(i);
        // child() and indexOfChild() must be inverses, or a reader stepping from one child to its
        // neighbour would lose its place. Each caller of this function gets that check and the
        // visibility check along with the list.
        EXPECT_EQ(iface->indexOfChild(c), i);
        EXPECT_FALSE(c->state().invisible) << c->text(QAccessible::Name).toStdString();
        out.emplace_back(c->role(), c->text(QAccessible::Name));
    }
    return out;
}

QStringList names(const std::vector<std::pair<QAccessible::Role, QString>>& read) {
    QStringList n;
    for (const auto& [role, name] : read) n << name;
    return n;
}

TEST(QtAccessibility, ButtonsMenusAndCaptionsAreNamed) {
    QtWorld w;
    QWidget& view = w.program.window.view();
    for (const char* name : {"START", "END", "High Score", "BEGINNER", "NORMAL"})
        EXPECT_TRUE(names(readOut(view)).contains(QString::fromUtf8(name))) << name;
    w.game().Command3_Click();
    w.advance(5000);
    const QStringList play = names(readOut(view));
    for (const char* name : {"STAGE 1", "SCORE", "TIME", "精神力"})
        EXPECT_TRUE(play.contains(QString::fromUtf8(name))) << name << " in " << play.join('|').toStdString();
}

// On the title screen a reader finds only what the title panel leaves in
// sight, top-down: the logo by its words, the modes, the buttons; not the
// gauges, the grid or the head-up display under the panel.
TEST(QtAccessibility, TheTitleScreenReadsWhatCanBeSeenTopDown) {
    QtWorld w;
    const auto read = readOut(w.program.window.view());
    const QStringList want{"GORVANTE KELDRO", "MODE SELECT", "BEGINNER", "NORMAL",
                           "？？？？？？",    "START",       "END",      "High Score"};
    // Joining the names compares order, number and wording at once, and a failure prints both
    // lists in full.
    EXPECT_EQ(names(read).join('|').toStdString(), want.join('|').toStdString());
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.front().first, QAccessible::Graphic);
}

// In play the gauges are progress bars with a human name and the level they
// show, and the grid says where the monster is.
TEST(QtAccessibility, TheGaugesCarryTheirLevelsAndTheGridItsMonster) {
    QtWorld w;
    w.game().Command3_Click();
    w.advance(5000);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&w.program.window.view());
    std::map<QString, QAccessibleInterface*> byName;
    // The interfaces are kept under the names they had at this moment. They are used again after
    // the game has moved on, so what they report later must come from the game as it then is.
    for (int i = 0; i < view->childCount(); ++i) byName[view->child(i)->text(QAccessible::Name)] = view->child(i);
    // Each pair is the current level and the maximum. At the start of play spirit and stamina are
    // full, while the charge reads 0 of 100 although the game's own counter starts at 100 and runs
    // down.
    const std::map<QString, std::pair<int, int>> gauges{
        {"精神力 (spirit)", {150, 150}}, {"体力 (stamina)", {150, 150}}, {"気合 (charge)", {0, 100}}};
    for (const auto& [name, level] : gauges) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(byName.count(name));
        EXPECT_EQ(byName[name]->role(), QAccessible::ProgressBar);
        QAccessibleValueInterface* value = byName[name]->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), level.first);
        EXPECT_EQ(value->maximumValue().toInt(), level.second);
    }
    // A miss drains the spirit: the gauge reads less once its bar has run down.
    w.game().Hole_Click(w.game().s.target == 0 ? 1 : 0);
    w.advance(2000);
    EXPECT_EQ(byName["精神力 (spirit)"]->valueInterface()->currentValue().toInt(), 150 - w.game().s.dmg);
    // The two bounds keep the check above meaningful: without damage, or with the gauge run down
    // to nothing, it would say little about the level following the game.
    EXPECT_LT(w.game().s.dmg, 150);
    EXPECT_GT(w.game().s.dmg, 0);
    QString grid;
    // The stored key may name an earlier cell, as the monster can have moved in the two seconds.
    // So the key only serves to find the grid, and its name is asked for afresh.
    for (const auto& [name, iface] : byName)
        if (name.startsWith("grid")) grid = iface->text(QAccessible::Name);
    const int target = w.game().s.target;
    EXPECT_EQ(
        grid.toStdString(),
        QStringLiteral("grid: monster in row %1, column %2").arg(target / 3 + 1).arg(target % 3 + 1).toStdString());
}

// The high-score window is a dialog named by its heading, read top-down with
// the heading once; About is a dialog too.
TEST(QtAccessibility, TheSmallWindowsAreNamedDialogsReadTopDown) {
    QtWorld w;
    w.game().Command2_Click();
    qtui::DialogFrame* high = w.program.window.smallWindow("Form2");
    ASSERT_NE(high, nullptr);
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(high);
    EXPECT_EQ(frame->role(), QAccessible::Dialog);
    EXPECT_EQ(frame->text(QAccessible::Name), "Gorvante Keldro High Score");
    const QStringList want{
        "Gorvante Keldro High Score", "BEGINNER MODE", "0", "NORMAL MODE", "0", "????????MODE", "0", "O.K."};
    EXPECT_EQ(names(readOut(high->view())).join('|').toStdString(), want.join('|').toStdString());
    // The main window hides behind it, and a reader finds nothing there.
    EXPECT_TRUE(readOut(w.program.window.view()).empty());
    w.game().Form2_Command1_Click();
    w.game().Vol_Click();
    qtui::DialogFrame* about = w.program.window.smallWindow("Form3");
    ASSERT_NE(about, nullptr);
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(about);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), "バージョン情報");
    const QStringList credits{"GORVANTE KELDRO", "Ver 1.01", "GORVANTE KELDRO icon",
                              "制作：ケルドロ工房\n2026年12月20日", "OK"};
    EXPECT_EQ(names(readOut(about->view())).join('|').toStdString(), credits.join('|').toStdString());
}

// Every label's text, drawn unclipped as the view lays it out, lies inside
// its box (an auto-size label: the size it takes) and clear of every windowed
// widget and opaque label stacked above it, at 1x and 2x; and the view, which
// clips each label to its box, therefore shows all of it.
TEST(QtWindow, EveryLabelsTextLiesInsideItsBoxUncovered) {
    QtWorld w;
    w.game().Command2_Click();
    w.game().Form2_Command1_Click();
    w.game().Vol_Click();
    const QWidget& on = w.program.window.view();
    // The widest captions the rules give the labels that change.
    const std::map<std::string, std::vector<std::string>> captions{
        {"Form1.STAGE", {"STAGE 5"}},    {"Form1.Sco", {"99990"}},
        {"Form1.Ht", {"1hit", "99hit"}}, {"Form1.Label4", {"99%", "MAX"}},
        {"Form1.Nokori", {"99", "10"}},  {"Form2.Label5", {"????????MODE", "MASTER MODE"}},
        {"Form2.Label2", {"99990"}},     {"Form2.Label4", {"-9999"}},
        {"Form2.Label6", {"99990"}},     {"Form1.Label7", {"　ボタンを連打しろ！"}},
    };
    // Shown instead of each other, never together.
    const std::set<std::pair<std::string, std::string>> apart{{"Label13", "Option3"}};
    // Shown only while the title panel hides every painted widget of the main window.
    const std::set<std::string> titleOnly{"Option1",  "Option2",  "Option3", "Frame1",
                                          "Command1", "Command2", "Command3"};
    const int margin = 60; // pixels of room round the window
    auto isInk = [](QRgb c) { return qGray(c) < 128; };
    for (qreal dpr : {1.0, 2.0}) {
        for (const model::Window* win :
             std::initializer_list<const model::Window*>{&w.form(), w.game().form2(), w.game().form3()}) {
            const auto& all = win->widgets();
            for (std::size_t k = 0; k < all.size(); ++k) {
                const model::Widget& l = *all[k];
                if (l.kind != model::Kind::Label) continue;
                // What may lie over it: windowed widgets of its container and
                // of the one above, opaque labels above it; not the panels
                // that hide it whole.
                const model::Rect at = win->absolute(l);
                const model::Widget* box = l.container.empty() ? nullptr : win->find(l.container);
                std::vector<const model::Widget*> over;
                for (std::size_t j = 0; j < all.size(); ++j) {
                    const model::Widget& o = *all[j];
                    const bool sibling = o.container == l.container;
                    const bool aboveBox = box && o.container == box->container &&
                                          std::find_if(all.begin(), all.end(),
                                                       [&](const auto& p) { return p.get() == box; }) > all.begin() + j;
                    if (!((sibling && (o.windowed() || (o.kind == model::Kind::Label && o.opaque && j < k))) ||
                          (aboveBox && o.windowed())))
                        continue;
                    if (&o == &l || apart.count({l.name, o.name})) continue;
                    if (win == &w.form() && l.container.empty() && titleOnly.count(o.name)) continue;
                    // Seen within the client area only.
                    const model::Rect r = win->absolute(o);
                    const int right = std::min(at.left + at.width, win->clientWidth),
                              bottom = std::min(at.top + at.height, win->clientHeight);
                    if (r.left <= at.left && r.top <= at.top && r.left + r.width >= right && r.top + r.height >= bottom)
                        continue;
                    over.push_back(&o);
                }
                const std::string key = win->name + "." + l.name;
                std::vector<std::string> texts{l.caption};
                if (captions.count(key)) texts = captions.at(key);
                for (const std::string& caption : texts) {
                    SCOPED_TRACE(testing::Message() << key << " \"" << caption << "\" at " << dpr << "x");
                    model::WidgetSpec alone = l;
                    alone.container.clear();
                    alone.rect.left = at.left;
                    alone.rect.top = at.top;
                    alone.caption = caption;
                    alone.opaque = false;
                    alone.fore = model::rgb(0, 0, 0);
                    alone.visible = true;
                    const model::Window one({"one", "", win->clientWidth, win->clientHeight, model::rgb(255, 255, 255)},
                                            {alone});
                    const model::Widget& label = *one.widgets().front();
                    qtui::Canvas measure(nullptr, on);
                    const paint::LabelLayout text = paint::layOut(measure, label);
                    auto canvas = [&] {
                        QImage img(QSize(win->clientWidth / 15 + 2 * margin, win->clientHeight / 15 + 2 * margin) * dpr,
                                   QImage::Format_RGB32);
                        img.setDevicePixelRatio(dpr);
                        img.fill(Qt::white);
                        return img;
                    };
                    QImage free = canvas(), shown = canvas();
                    {
                        QPainter p(&free);
                        p.translate(margin, margin);
                        qtui::Canvas c(&p, on);
                        paint::paintLabelText(c, text, label.font, model::rgb(0, 0, 0));
                        QPainter q(&shown);
                        q.translate(margin, margin);
                        qtui::paintLightweight(q, one, "", on);
                    }
                    // Device pixels that the rectangle touches.
                    auto span = [&](const QRectF& r) {
                        return QRect(QPoint(int(std::floor((r.left() + margin) * dpr)),
                                            int(std::floor((r.top() + margin) * dpr))),
                                     QPoint(int(std::ceil((r.right() + margin) * dpr)) - 1,
                                            int(std::ceil((r.bottom() + margin) * dpr)) - 1));
                    };
                    const QRect inside = span(qtui::toQRectF(text.box));
                    int ink = 0, outside = 0, inkShown = 0;
                    std::map<std::string, int> covered;
                    QRect reach;
                    for (int y = 0; y < free.height(); ++y)
                        for (int x = 0; x < free.width(); ++x) {
                            inkShown += isInk(shown.pixel(x, y));
                            if (!isInk(free.pixel(x, y))) continue;
                            ++ink;
                            reach |= QRect(x, y, 1, 1);
                            outside += !inside.contains(x, y);
                            for (const model::Widget* o : over)
                                if (span(qtui::pxRect(win->absolute(*o))).adjusted(1, 1, -1, -1).contains(x, y))
                                    ++covered[o->name];
                        }
                    EXPECT_GT(ink, 0);
                    EXPECT_EQ(outside, 0) << "ink reaches " << reach.x() << "," << reach.y() << " " << reach.width()
                                          << "x" << reach.height() << " past the box " << inside.x() << ","
                                          << inside.y() << " " << inside.width() << "x" << inside.height();
                    for (const auto& [name, n] : covered) ADD_FAILURE() << n << " pixels of ink under " << name;
                    EXPECT_EQ(inkShown, ink);
                }
            }
        }
    }
}

// A label's layout is kept from paint to paint, and after any change to what it is laid
// out from it is what a fresh layout of the label gives.
TEST(QtWindow, ALabelsKeptLayoutFollowsEveryChangeToIt) {
    QWidget on;
    model::WidgetSpec first = labels::toChange();
    const model::Window one({"one", "", 6000, 3000, model::rgb(255, 255, 255)}, {first});
    model::Widget& l = one["l"];
    const auto changes = labels::changes(l, {
                                                {"the window's face", [&] { l.font.face.clear(); }},
                                                {"another window face", [&] { on.setFont(QFont("DejaVu Sans Mono")); }},
                                            });
    auto drawn = [&](const paint::LabelLayout& text) {
        QImage img(500, 250, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        qtui::Canvas c(&p, on);
        paint::paintLabelText(c, text, l.font, model::rgb(0, 0, 0));
        return img;
    };
    QImage before;
    QRectF boxBefore;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.make();
        qtui::Canvas measure(nullptr, on);
        const paint::LabelLayout fresh = paint::layOut(measure, l);
        const QImage kept = drawn(paint::laidOut(measure, l));
        const QRectF box = qtui::toQRectF(paint::laidOut(measure, l).box);
        EXPECT_EQ(box, qtui::toQRectF(fresh.box));
        EXPECT_EQ(kept, drawn(fresh));
        // Each change shows, so a layout kept too long would have been caught.
        if (!before.isNull()) {
            EXPECT_TRUE(kept != before || box != boxBefore);
        }
        before = kept;
        boxBefore = box;
    }
}

// The contrast of two colours, 1 to 21, from their relative luminance.
double contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        // Undoes the sRGB curve before the channels are weighted: a mid-grey of 0.5 carries only
        // about 0.21 of full light. Very dark values use the straight part of the curve.
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant. Black and
    // white give (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every text of the three windows keeps, under a dark palette and under both
// high-contrast ones, the contrast it has on the classic palette the layout was
// made against, or at least 4.5:1 where it had that.
// The faces the layout names are asked for by the installed families Qt draws them in,
// in the order of their stand-ins, so Qt never searches every font for a missing face.
TEST(QtLook, EachFaceIsAskedForByItsInstalledStandIns) {
    const struct {
        const char* face;
        QStringList families;
    } cases[] = {{"ＤＦPOP体", {"RocknRoll One", "Noto Sans CJK JP"}},
                 {"ＭＳ Ｐゴシック", {"IPAPGothic", "Noto Sans CJK JP"}},
                 {"Comic Sans MS", {"Comic Neue"}},
                 {"Noto Sans CJK JP", {"Noto Sans CJK JP"}},
                 {"No Such Face", {"No Such Face"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(qtui::drawnFamilies(c.face), c.families);
        EXPECT_EQ(QFontInfo(QFont(c.families)).family(), QFontInfo(QFont(c.face)).family());
    }
    EXPECT_DOUBLE_EQ(qtui::substituteScale(QFont(qtui::drawnFamilies("ＤＦPOP体"))), 0.85);
    EXPECT_DOUBLE_EQ(qtui::substituteScale(QFont(qtui::drawnFamilies("Comic Sans MS"))), 1.1);
}

TEST(QtLook, EveryTextKeepsItsContrastUnderAnyPalette) {
    auto palette = [](QColor face, QColor text) {
        // Sets just the four roles for surfaces and their text; everything else stays at Qt's
        // default.
        QPalette p;
        p.setColor(QPalette::Button, face);
        p.setColor(QPalette::Window, face);
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::WindowText, text);
        return p;
    };
    const QPalette classic = palette(QColor(212, 208, 200), Qt::black);
    const std::map<std::string, QPalette> palettes{
        {"Adwaita dark", palette(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec))},
        {"high contrast black", palette(Qt::black, Qt::white)},
        {"high contrast white", palette(Qt::white, Qt::black)},
    };
    model::Form1 form1;
    const auto form2 = model::makeForm2(), form3 = model::makeForm3();
    // Counts the texts examined, so that the check at the end fails if the filter or the windows
    // ever leave little to test.
    int texts = 0;
    for (const model::Window* win : std::initializer_list<const model::Window*>{&form1, form2.get(), form3.get()})
        for (const auto& w : win->widgets()) {
            if (w->kind != model::Kind::Label && w->kind != model::Kind::Option && w->kind != model::Kind::Frame)
                continue;
            ++texts;
            // The colour that actually lies behind the text, which need not be the widget's own.
            const model::Color back = win->backdrop(*w);
            // The measure is the contrast of the colours as the layout gives them. The loop below
            // first passes them through shown(), which may replace them, and then through the
            // palette under test.
            const double made = contrast(qtui::toQColor(w->fore, classic), qtui::toQColor(back, classic));
            for (const auto& [name, pal] : palettes) {
                SCOPED_TRACE(win->name + "." + w->name + " under " + name);
                // A text made at 3:1 must keep 3:1, while one made at 15:1 may fall as far as
                // 4.5:1. The tiny addition absorbs rounding where both sides should be equal.
                EXPECT_GE(contrast(qtui::toQColor(win->shown(w->fore), pal), qtui::toQColor(win->shown(back), pal)) +
                              1e-9,
                          std::min(made, 4.5));
            }
        }
    EXPECT_GT(texts, 30);
}

namespace {
// The real message boxes that show now, the first opened first.
std::vector<QMessageBox*> shownBoxes() {
    std::vector<QMessageBox*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) out.push_back(b);
    return out;
}
} // namespace

// The real box does not block: show() returns with the box up and
// application-modal, the game waits on it while the event loop goes on, no
// key reaches the windows behind it, and the next box, then the title
// screen, come when OK is pressed.
TEST(QtMessageBox, TheBoxDoesNotBlockAndTheGameGoesOnFromItsAnswer) {
    fixture::TempDir dir;
    fixture::RecordingSound sound;
    qtui::Program program{sound, nullptr, dir.path};
    program.start();
    program.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.window));
    program.game.Command3_Click();
    program.timers.advance(4000);
    program.form.Nokori.setCaption("1");
    program.timers.advance(400);
    for (const std::string text : {"TIME OVER", "あなたのスコアは　0　です。"}) {
        SCOPED_TRACE(text);
        const std::vector<QMessageBox*> boxes = shownBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->text().toStdString(), text);
        EXPECT_EQ(boxes[0]->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(program.game.boxOpen());
        EXPECT_FALSE(program.form.Picture1.visible);
        // Keys sent straight to the window behind go no further than the door.
        QTest::keyClick(&program.window.view(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_FALSE(program.game.ended());
        program.timers.advance(2000);
        EXPECT_EQ(shownBoxes().size(), 1u);
        QTest::mouseClick(boxes[0]->button(QMessageBox::Ok), Qt::LeftButton);
    }
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_FALSE(program.game.boxOpen());
    EXPECT_TRUE(program.form.Picture1.visible);
    EXPECT_EQ(program.game.phase(), game::Phase::Title);
}

// A box opened while another is up shows over it; each answer is its own.
TEST(QtMessageBox, ABoxOverAnotherIsAnsweredOnItsOwn) {
    QWidget owner;
    owner.setObjectName("Form1");
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    qtui::QtMessageBox service;
    std::vector<std::string> answers;
    service.show("first", "GORVANTE KELDRO", [&] { answers.emplace_back("first"); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    shownBoxes()[0]->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shownBoxes()[0]->windowHandle()));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), shownBoxes()[0]);
    service.show("second", "GORVANTE KELDRO", [&] { answers.emplace_back("second"); });
    QApplication::processEvents();
    std::vector<QMessageBox*> boxes = shownBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (QMessageBox* b : boxes) EXPECT_EQ(b->parentWidget(), &owner) << b->text().toStdString();
    QMessageBox* second = boxes[0]->text() == "second" ? boxes[0] : boxes[1];
    QTest::mouseClick(second->button(QMessageBox::Ok), Qt::LeftButton);
    EXPECT_EQ(answers, std::vector<std::string>{"second"});
    boxes = shownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->text().toStdString(), "first");
    QTest::mouseClick(boxes[0]->button(QMessageBox::Ok), Qt::LeftButton);
    EXPECT_EQ(answers, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(shownBoxes().empty());
}
