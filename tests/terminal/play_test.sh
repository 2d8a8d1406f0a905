#!/usr/bin/env bash
# The terminal front-end plays: START, a strike at a hole, END, each with its
# panel, in a folder of its own. Then HACKING.md's listing is the file, line for line.
set -euo pipefail
program=$1 hacking=$2 source=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
out=$(printf 's\n5\nq\n' | timeout 30 "$program")
want='score 0  time 99  holes .........'
[ "$(grep -c "^$want$" <<<"$out")" -eq 3 ] || { echo "not three panels of a game begun: $out"; exit 1; }
listing=$(sed -n '/^```cpp$/,/^```$/p' "$hacking" | sed '1d;$d')
[ "$listing" = "$(cat "$source")" ] || { echo "HACKING.md's listing differs from $source"; diff <(echo "$listing") "$source"; exit 1; }
echo "the terminal front-end plays, as HACKING.md lists it"
