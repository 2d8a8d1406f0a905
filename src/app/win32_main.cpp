#include "win32/look.h"
#include "win32/program.h"
#include "win32/sound.h"
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    win32ui::registerFonts();
    win32ui::WinSound sound;
    win32ui::Program program(sound);
    return program.run();
}
