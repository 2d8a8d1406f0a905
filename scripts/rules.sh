#!/usr/bin/env bash
# Builds the rules, the records and their tests alone, with no front-end (the
# rules preset, build-rules/), Qt and SDL both refused so the shared layers
# never come to need a toolkit, and runs those tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset rules --no-warn-unused-cli -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON \
  ${CI:+-DGK_WERROR=ON} >/dev/null
cmake --build --preset rules -j"$(nproc)"
exec scripts/run_tests.sh --preset rules
