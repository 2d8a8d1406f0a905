#!/usr/bin/env bash
# Fuzzes one of the game's readers for the given seconds (default 60) with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer:
#   scripts/fuzz.sh [records|cues] [seconds]
# records: the score-file reader and the save over a damaged file (its backup),
#          from the committed corpus fuzz/corpus/ and fuzz/records.dict;
# cues:    the WAVE decoder the cues of wav/ go through, from those four cues and
#          the inputs that once broke it (fuzz/cue_regressions/).
# A bare number of seconds fuzzes the score file. Builds into build-fuzz/ (the
# fuzz preset). The seeds are only read: the run grows a temporary copy. A
# crash leaves its input in the build folder and fails the script. Ends with
# the run as one test: "1 passed, 0 failed, 0 skipped (...)".
set -euo pipefail
cd "$(dirname "$0")/.."
target=records
case ${1:-} in records | cues) target=$1 && shift ;; esac
seconds=${1:-60}
dir=build-fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" >/dev/null
fuzzer=$dir/fuzz/${target}_fuzz

corpus=$(mktemp -d)
log=$(mktemp)
# The saves go to a folder in memory where there is one: fsync costs nothing there.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
export GK_FUZZ_DIR=$(mktemp -d -p "$shm")
trap 'rm -rf "$corpus" "$log" "$GK_FUZZ_DIR"' EXIT

if [ "$target" = records ]; then
  cp fuzz/corpus/* "$corpus"/
  # Inputs may run past the 4096 bytes the reader reads, where the backup moves the file instead of copying it.
  options=(-max_len=6000 -dict=fuzz/records.dict)
else
  cp wav/*.wav fuzz/cue_regressions/* "$corpus"/
  # Room for the longest cue and more; SDL's ALSA and PulseAudio stay unloaded (the decoder needs no device).
  options=(-max_len=65536)
  export SDL_AUDIODRIVER=dummy
fi

status=0
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "${options[@]}" -artifact_prefix="$dir/" "$corpus" \
  >"$log" 2>&1 || status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
name=$(basename "$fuzzer")
if [ "$status" -ne 0 ]; then
  cat "$log" >&2
  echo "$name: FAILED after ${runs:-?} executions; the input is in $dir/crash-* (replay: $fuzzer <file>)" >&2
  echo "fuzzing $target: 0 passed, 1 failed, 0 skipped (a crash after ${runs:-?} executions)"
  exit "$status"
fi
echo "$name: the corpus now holds $(ls "$corpus" | wc -l) inputs"
echo "fuzzing $target: 1 passed, 0 failed, 0 skipped (${runs:-?} executions in ${seconds} s, 0 crashes)"
