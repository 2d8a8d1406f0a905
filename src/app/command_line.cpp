#include "app/command_line.h"
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char usage[] = "usage: gorvante-keldro [--help | --version]\n";

// The argument as the player typed it, with control characters shown as \xNN
// so that a stray escape sequence cannot drive the terminal.
std::string quoted(const char* arg) {
    std::string out = "'";
    for (const char* c = arg; *c; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += *c;
        }
    }
    return out + "'";
}

int refuse(const char* what, const char* arg) {
    std::fprintf(stderr, "gorvante-keldro: %s %s\n", what, quoted(arg).c_str());
    std::fputs(usage, stderr);
    return 2;
}

} // namespace

std::optional<int> handleCommandLine(int argc, char** argv) {
    if (argc == 1) return std::nullopt;
    // Qt's own options (-platform, -style...) are refused too: the game takes
    // no settings, and QT_QPA_PLATFORM still chooses the platform.
    const bool help = std::strcmp(argv[1], "--help") == 0, version = std::strcmp(argv[1], "--version") == 0;
    if (!help && !version) return refuse("unknown argument", argv[1]);
    if (argc > 2) return refuse("one option at a time, not also", argv[2]);
    if (help) {
        std::fputs(usage, stdout);
        std::fputs("Strike the monsters as they pop out of the holes: a small arcade game.\n"
                   "It runs in the current folder, which holds its cues in wav/ and its\n"
                   "high scores in GORVANTE.dat.\n\n"
                   "  --help     show this help and exit\n"
                   "  --version  show the version and exit\n\n"
                   "QT_SCALE_FACTOR=2 (or 1.5) in the environment shows the window larger.\n",
                   stdout);
        return 0;
    }
    std::fputs("gorvante-keldro " GK_VERSION "\n", stdout);
    return 0;
}
