#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (the sanitize preset) and runs the whole test suite there,
# ending with the skipped tests and the counts (scripts/run_tests.sh). Any report
# aborts the test that caused it (-fno-sanitize-recover=all), and leaks fail
# too; the only leaks forgiven are third-party caches listed in fuzz/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$(nproc)"
exec scripts/run_tests.sh --preset sanitize
