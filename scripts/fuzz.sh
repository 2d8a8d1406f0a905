#!/usr/bin/env bash
# Fuzzes the score-file reader and the save over a damaged file (its backup)
# for the given seconds (default 60) with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer. Builds into build-fuzz/ (the
# fuzz preset). The committed corpus is only read: the run grows a temporary copy.
# A crash leaves its input in the build folder and fails the script. Ends
# with the run as one test: "1 passed, 0 failed, 0 skipped (...)".
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" >/dev/null
fuzzer=$dir/fuzz/records_fuzz

corpus=$(mktemp -d)
log=$(mktemp)
# The saves go to a folder in memory where there is one: fsync costs nothing there.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
export GK_FUZZ_DIR=$(mktemp -d -p "$shm")
trap 'rm -rf "$corpus" "$log" "$GK_FUZZ_DIR"' EXIT
cp fuzz/corpus/* "$corpus"/

status=0
# Inputs may run past the 4096 bytes the reader reads, where the backup moves the file instead of copying it.
"$fuzzer" -max_total_time="$seconds" -max_len=6000 -print_final_stats=1 -dict=fuzz/records.dict \
  -artifact_prefix="$dir/" "$corpus" >"$log" 2>&1 || status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
if [ "$status" -ne 0 ]; then
  cat "$log" >&2
  echo "records_fuzz: FAILED after ${runs:-?} executions; the input is in $dir/crash-* (replay: $fuzzer <file>)" >&2
  echo "fuzzing: 0 passed, 1 failed, 0 skipped (a crash after ${runs:-?} executions)"
  exit "$status"
fi
echo "records_fuzz: the corpus now holds $(ls "$corpus" | wc -l) inputs"
echo "fuzzing: 1 passed, 0 failed, 0 skipped (${runs:-?} executions in ${seconds} s, 0 crashes)"
