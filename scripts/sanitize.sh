#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $BUILD_DIR) and runs the whole test suite there. Any report
# aborts the test that caused it (-fno-sanitize-recover=all), and leaks fail
# too; the only leaks forgiven are third-party caches listed in fuzz/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build-asan}
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1
BUILD_DIR=$dir scripts/build.sh -DGK_SANITIZE=ON -DGK_BENCH=OFF
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
