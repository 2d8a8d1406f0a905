#include "app/resting_sound.h"
#include "assets/assets.h"
#include "ui/audio/sdl_sound.h"
#include "ui/qt/accessible.h"
#include "ui/qt/fonts.h"
#include "ui/qt/program.h"
#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("GORVANTE KELDRO");
    QGuiApplication::setDesktopFileName("gorvante-keldro");
    QApplication::setQuitOnLastWindowClosed(false);
    gk_init_assets();
    ui::qt::registerFonts();
    ui::qt::installAccessibility();

    ui::SdlSound sdl([] { QApplication::beep(); });
    ui::qt::Program* running = nullptr;
    RestingSound sound(sdl, [&] { return running->form.Picture1.visible || !running->form.visible(); });
    ui::qt::Program program(sound);
    running = &program;
    program.start();
    // The sound device opens once the window is up, so it never delays the window.
    QTimer::singleShot(0, [&] { sound.start(); });
    return app.exec();
}
