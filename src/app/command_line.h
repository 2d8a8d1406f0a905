#pragma once
// The program's few options, read before Qt sees the arguments.

#include <optional>

// Handles --help and --version, and refuses anything else with the usage on
// stderr. Returns the exit status when the program should stop here, or
// nothing when it was started plainly and the game should begin.
std::optional<int> handleCommandLine(int argc, char** argv);
