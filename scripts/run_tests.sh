#!/usr/bin/env bash
# Runs ctest with the given arguments (--test-dir build, --preset sanitize...)
# on every core, then lists each skipped test and why, and ends with
# "N passed, N failed, N skipped". Fails when ctest does.
set -euo pipefail
junit=$(mktemp)
trap 'rm -f "$junit"' EXIT
status=0
ctest "$@" --output-on-failure -j"$(nproc)" --output-junit "$junit" || status=$?
[ -s "$junit" ] || { echo "tests: ctest wrote no results"; exit 1; }

# Each test case's outcome from the JUnit report; a skipped GoogleTest says
# why on the line after "<file>:<line>: Skipped".
awk '
  function unescape(s) {
    gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s); gsub(/&amp;/, "\\&", s)
    return s
  }
  /<testcase / {
    name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name); sub(/  # GetParam.*/, "", name)
    state = $0; sub(/.*status="/, "", state); sub(/".*/, "", state)
    skipped = 0; why = ""; expect_why = 0; tests++
    if (state == "run") passed++
  }
  /<skipped/ { skipped = 1 }
  expect_why { why = unescape($0); expect_why = 0 }
  /: Skipped$/ { expect_why = 1 }
  /<\/testcase>/ && skipped { skips++; printf "skipped: %s: %s\n", unescape(name), (why == "" ? "no reason given" : why) }
  END { printf "tests: %d passed, %d failed, %d skipped\n", passed, tests - passed - skips, skips }
' "$junit"
exit $status
