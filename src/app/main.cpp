#include "app/command_line.h"
#include "app/end_on_signal.h"
#include "app/font_config_preload.h"
#include "app/graphical_session.h"
#include "app/records_folder.h"
#include "app/resting_sound.h"
#include "assets/assets.h"
#include "audio/sdl_player.h"
#include "qt/accessibility.h"
#include "qt/app_style.h"
#include "qt/fonts.h"
#include "qt/program.h"
#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (const auto status = handleCommandLine(argc, argv)) return *status;
    std::jthread fontConfig = preloadFontConfig();
    if (const auto why = prepareGraphicalSession()) {
        std::fprintf(stderr, "GORVANTE KELDRO needs a graphical session: %s.\n", why->c_str());
        return 1;
    }
    audio::showInMixers("GORVANTE KELDRO", "gorvante-keldro");
    QApplication app(argc, argv);
    fontConfig.join();
    QApplication::setApplicationName("GORVANTE KELDRO");
    QGuiApplication::setDesktopFileName("gorvante-keldro");
    QApplication::setQuitOnLastWindowClosed(false);
    qtui::installStyle();
    gk_init_assets();
    qtui::registerFonts();
    qtui::installAccessibility();

    // A cue that cannot be played is found out on the player's thread; the alert sounds on ours.
    audio::SdlPlayer sdl([] { QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }); });
    RestingSound sound(sdl);
    qtui::Program program(sound, nullptr, recordsFolder(), [&sound](game::Phase p) { sound.phaseChanged(p); });
    const EndOnSignal endOnSignal([&program] { program.door.menu(game::Menu::End); });
    const bool goesOn = program.start();
    // The player's thread starts once the first frame is on screen; the sound, on the player's first act.
    QObject::connect(&program.window, &qtui::MainFrame::firstFrameShown, &sound, &RestingSound::firstFrameShown);
    // Ended already, inside a box the start-up showed: no loop is left to run.
    const int status = goesOn ? app.exec() : 0;
    endOnSignal.passOn();
    // The game has ended and its last save has been waited for: nothing is left that taking
    // the windows, the sound and the threads down one by one would keep, each with its round
    // trips to the X server and the sound server. The servers clean up after a client that
    // leaves, so the process goes at once.
    std::fflush(nullptr);
    std::_Exit(status);
}
