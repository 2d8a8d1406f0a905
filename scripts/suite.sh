#!/usr/bin/env bash
# Builds everything into build/ and runs the whole test suite there, ending
# with the skipped tests and the counts (scripts/run_tests.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# CI holds the tree to no warning at all.
scripts/build.sh ${CI:+-DGK_WERROR=ON}
exec scripts/run_tests.sh --test-dir build
