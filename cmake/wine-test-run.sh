#!/usr/bin/env bash
# Runs a test program under Wine as cmake/wine-run.sh does. A test program
# prints before anything else, so one that failed having printed nothing never
# ran: Wine failed to start it, which on a loaded machine it very rarely does,
# and silently, its own messages being off. Such a start is tried once more,
# and said so; a test that ran and failed is never run again.
set -uo pipefail
here=$(dirname "$0")
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for attempt in 1 2; do
  "$here/wine-run.sh" "$@" | tee "$out"
  status=${PIPESTATUS[0]}
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ "$attempt" -eq 2 ]; then exit "$status"; fi
  echo "wine-test-run: Wine ended with status $status before $1 printed anything; starting it once more" >&2
done
