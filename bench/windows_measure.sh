#!/usr/bin/env bash
# The Windows build under Wine, on an Xvfb of its own: start to window mapped
# for the game and for the floor (gk-win32-floor), alternately, with the Wine
# server already up; the sizes of the exe and the zip; then the clock's figures
# from gk-win32-clock. Builds nothing: run scripts/windows.sh first.
# Settings: BUILD_WIN_DIR (default build-win), RUNS (start-ups of each, default 10).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
dir=$repo/${BUILD_WIN_DIR:-build-win}
runs=${RUNS:-10}
stage=$(ls -d "$dir"/package/gorvante-keldro-*-win64 | head -1)
wine_run=$repo/cmake/wine-run.sh
export WINEPREFIX=${WINEPREFIX:-$dir/wine-smoke}
wineserver=/usr/lib/wine/wineserver

work=$(mktemp -d)
xvfb='' pid=''
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  "$wineserver" -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
cp -R "$stage"/. "$work"/
cp "$dir/gk-win32-floor.exe" "$work/"
# The server and a first program up once, so each run measures one program's start.
"$wine_run" "$dir/gk-win32-floor.exe" >/dev/null 2>&1 &
pid=$!
until xdotool search --onlyvisible --name '^floor$' >/dev/null 2>&1; do sleep 0.1; done
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=''

# Milliseconds from launch to the window mapped with caption $2, for program $1.
start() {
  local t0 t1
  t0=$(date +%s%N)
  (cd "$work" && exec "$wine_run" "./$1") >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; do sleep 0.005; done
  t1=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=''
  echo $(((t1 - t0) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
game=() floor=()
for _ in $(seq "$runs"); do
  game+=("$(start gorvante-keldro.exe 'GORVANTE KELDRO')")
  floor+=("$(start gk-win32-floor.exe floor)")
done
echo "start to window mapped, median of $runs: game $(printf '%s\n' "${game[@]}" | median) ms, floor $(printf '%s\n' "${floor[@]}" | median) ms"
echo "  game runs:  ${game[*]}"
echo "  floor runs: ${floor[*]}"
zip=$(ls "$dir"/gorvante-keldro-*-win64.zip 2>/dev/null | head -1 || true)
echo "sizes: gorvante-keldro.exe $(stat -c %s "$stage/gorvante-keldro.exe") bytes, floor $(stat -c %s "$dir/gk-win32-floor.exe") bytes${zip:+, $(basename "$zip") $(stat -c %s "$zip") bytes}"
"$wine_run" "$dir/gk-win32-clock.exe" 2>/dev/null | tr -d '\r'
