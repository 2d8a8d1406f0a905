#include "app/resting_sound.h"
#include "assets/assets.h"
#include "audio/sdl_player.h"
#include "qt/accessibility.h"
#include "qt/fonts.h"
#include "qt/program.h"
#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("GORVANTE KELDRO");
    QGuiApplication::setDesktopFileName("gorvante-keldro");
    QApplication::setQuitOnLastWindowClosed(false);
    gk_init_assets();
    qtui::registerFonts();
    qtui::installAccessibility();

    audio::SdlPlayer sdl([] { QApplication::beep(); });
    RestingSound sound(sdl);
    qtui::Program program(sound);
    QObject::connect(&program.window, &qtui::MainFrame::phaseChanged, &sound, &RestingSound::phaseChanged);
    program.start();
    // The sound device opens once the window is up, so it never delays the window.
    QTimer::singleShot(0, [&] { sound.start(); });
    return app.exec();
}
