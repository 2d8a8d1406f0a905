// The front-end cases against the real Qt windows, offscreen, with real key
// events and clicks. Time stays virtual.
#include "assets/assets.h"
#include "cases.h"
#include "cases_as_tests.h"
#include "fixture.h"
#include "qt/canvas.h"
#include "qt/dialog_frame.h"
#include "qt/fonts.h"
#include "qt/program.h"
#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class QtDriver : public frontend::Driver {
public:
    // Activation is waited for here so that the first key of a case finds a focused widget; a
    // timeout is not reported at this point.
    QtDriver() {
        program_.start();
        program_.window.activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&program_.window);
    }
    game::Game& game() override { return program_.game; }
    fixture::RecordingBox& box() override { return box_; }
    void advance(game::Millis ms) override { program_.timers.advance(ms); }

    void key(std::string_view k) override {
        struct Key {
            std::string_view name;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
        };
        // Qt reports Shift+Tab as Key_Backtab, and has no key codes of its own for the pad's
        // digits: the modifier alone tells Pad8 from the 8 above the letters.
        static const Key keys[] = {
            {"Tab", Qt::Key_Tab, {}},
            {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
            {"Enter", Qt::Key_Return, {}},
            {"Esc", Qt::Key_Escape, {}},
            {"Left", Qt::Key_Left, {}},
            {"Right", Qt::Key_Right, {}},
            {"Up", Qt::Key_Up, {}},
            {"Down", Qt::Key_Down, {}},
            {"Pad8", Qt::Key_8, Qt::KeypadModifier},
            {"Pad4", Qt::Key_4, Qt::KeypadModifier},
            {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier},
        };
        for (const Key& c : keys)
            if (c.name == k) {
                // The focus may still be on its way from the last step, so the target is read only
                // after pending events have run.
                settle();
                QWidget* target =
                    QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
                // A fatal assertion returns from key() alone; the case itself runs on.
                ASSERT_NE(target, nullptr) << "no window takes the key";
                QTest::keyClick(target, c.key, c.mods);
                return;
            }
        FAIL() << "no key " << k;
    }
    void click(std::string_view window, std::string_view widget) override {
        qtui::ClientView& v = view(window);
        // With no position given, QTest clicks the middle of the widget.
        QTest::mouseClick(v.viewOf(v.model()[widget]), Qt::LeftButton);
    }
    void menu(std::string_view command) override {
        // Goes by position in the menu bar: End is the first action, and any other command
        // triggers the second.
        program_.window.menuBar()->actions()[command == "End" ? 0 : 1]->trigger();
    }
    void close(std::string_view window) override { frame(window)->close(); }
    void activate(std::string_view window) override {
        frame(window)->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(frame(window));
    }
    std::string focus() override {
        settle();
        QWidget* f = QApplication::focusWidget();
        // A focus widget outside the active window counts as none and gives an empty name.
        return f && f->window() == QApplication::activeWindow() ? f->objectName().toStdString() : "";
    }
    bool shown(std::string_view window) override {
        settle();
        // A small window not made yet counts as hidden.
        return frame(window) && frame(window)->isVisible();
    }
    std::string active() override {
        settle();
        return QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "";
    }
    model::Rect ink(const model::Widget& w, double scale, const model::Rect& within) override {
        const model::Window& win = w.window();
        const auto one = frontend::alone(w);
        // A logical pixel is 15 twips: a client width of 3000 gives 200 pixels, or 400 device
        // pixels at scale 2.
        QImage img(QSize(win.clientWidth / 15, win.clientHeight / 15) * scale, QImage::Format_RGB32);
        img.setDevicePixelRatio(scale);
        img.fill(Qt::white);
        {
            // The painter lives in a scope of its own, so that it has finished with the image
            // before the pixels are read.
            QPainter p(&img);
            qtui::paintLightweight(p, *one, "", view(win.name));
        }
        auto device = [&](int twips) { return int(std::lround(twips * scale / 15)); };
        // Both corners of a QRect belong to it, hence the - 1: left 150 and width 300 at scale 1
        // cover pixels 10 to 29.
        const QRect counted =
            within.width > 0
                ? QRect(QPoint(device(within.left), device(within.top)),
                        QPoint(device(within.left + within.width) - 1, device(within.top + within.height) - 1))
                : img.rect();
        QRect reach;
        // Only pixels darker than mid-grey count, so the faint fringe of antialiasing does not
        // widen the ink.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128 && counted.contains(x, y)) reach |= QRect(x, y, 1, 1);
        auto twips = [&](int px) { return int(px * 15 / scale); };
        // Without ink the rectangle is still null, and all four values come out 0.
        return {twips(reach.left()), twips(reach.top()), twips(reach.width()), twips(reach.height())};
    }

private:
    // The platform's activation and focus changes arrive as events of their own.
    static void settle() {
        // Handling one event can post another, so a single pass might not be enough.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    QWidget* frame(std::string_view window) {
        if (window == "Form1") return &program_.window;
        return program_.window.smallWindow(std::string(window));
    }
    // Unlike frame(), this needs the small window to have been made already.
    qtui::ClientView& view(std::string_view window) {
        if (window == "Form1") return program_.window.view();
        return program_.window.smallWindow(std::string(window))->view();
    }
    fixture::TempDir dir_;
    fixture::RecordingSound sound_;
    fixture::RecordingBox box_;
    // Declared last because it is built from the members above; it is also destroyed first, while
    // they still exist.
    qtui::Program program_{sound_, &box_, dir_.path};
};

GK_FRONTEND_TESTS(QtFrontEnd, QtDriver, 1.0, 2.0)

} // namespace

int main(int argc, char** argv) {
    // Qt reads the platform when the application object is constructed, so this has to come before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must outlive every driver, since widgets and fonts need a running application.
    QApplication app(argc, argv);
    gk_init_assets();
    qtui::registerFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
