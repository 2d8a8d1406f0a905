#include "app/win32_records_folder.h"
#include "win32/look.h"
#include "win32/program.h"
#include "win32/sound.h"
#include <cstdio>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    win32ui::registerFonts();
    win32ui::WinSound sound;
    win32ui::Program program(sound, recordsFolder());
    const int status = program.start() ? program.run() : 0;
    // The game has ended and its last save has been waited for: nothing is left that taking
    // the windows, the sound and the threads down one by one would keep, and under Wine that
    // took twice the floor's whole exit. The process goes at once.
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), UINT(status));
    return status;
}
