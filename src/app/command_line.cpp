#include "app/command_line.h"
#include <cstdio>
#include <cstring>

namespace {

const char usage[] = "usage: gorvante-keldro [--help | --version]\n";

} // namespace

std::optional<int> handleCommandLine(int argc, char** argv) {
    if (argc == 1) return std::nullopt;
    // Qt's own options (-platform, -style...) are refused too: the game takes
    // no settings, and QT_QPA_PLATFORM still chooses the platform.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        std::fputs("Strike the monsters as they pop out of the holes: a small arcade game.\n"
                   "It runs in the current folder, which holds its cues in wav/ and its\n"
                   "high scores in GORVANTE.dat.\n\n"
                   "  --help     show this help and exit\n"
                   "  --version  show the version and exit\n",
                   stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("gorvante-keldro " GK_VERSION "\n", stdout);
        return 0;
    }
    std::fputs(usage, stderr);
    return 2;
}
