#!/usr/bin/env bash
# Builds into build/ (or $BUILD_DIR): everything, tests and benchmarks too,
# with the given extra CMake options; or with --game the game alone.
#
# One folder serves both. --game configures a new folder without tests and
# benchmarks, whose libraries only the test set of scripts/deps.sh installs,
# and otherwise leaves the configuration as it is; a full build turns them
# on, once. Either way the game's own objects are built only once.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
if [ "${1:-}" = --game ]; then
  [ -f "$dir/CMakeCache.txt" ] ||
    cmake --preset default -B "$dir" -DBUILD_TESTING=OFF -DGK_BENCH=OFF >/dev/null
  exec cmake --build "$dir" -j"$(nproc)" --target gorvante-keldro
fi
cmake --preset default -B "$dir" -DBUILD_TESTING=ON -DGK_BENCH=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
