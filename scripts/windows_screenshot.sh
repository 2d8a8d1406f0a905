#!/usr/bin/env bash
# Plays the Windows build under Wine on a private X server and saves its main
# window in play, frame and all, as docs/windows.png (or [out.png]). Builds
# nothing: run scripts/windows.sh first.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$repo/docs/windows.png}
dir=$repo/${BUILD_WIN_DIR:-build-win}
stage=$(ls -d "$dir"/package/gorvante-keldro-*-win64 2>/dev/null | head -1)
[ -n "$stage" ] || { echo "windows screenshot: nothing built in $dir: run scripts/windows.sh" >&2; exit 1; }
wine_run=$repo/cmake/wine-run.sh
export WINEPREFIX=${WINEPREFIX:-$dir/wine-smoke}
who="windows screenshot"
source "$repo/tests/wine_desktop.sh"

read -r x y < <(centre 840 4080 1335 495)
click "$x" "$y"
# Strike the first monster, then take the next one as it shows.
lefts=(1560 2640 3720) tops=(1080 2040 3000)
strikes=0
for _ in $(seq 200); do
  snap
  for i in 0 1 2 3 4 5 6 7 8; do
    read -r x y < <(centre "${lefts[i % 3]}" "${tops[i / 3]}" 975 975)
    IFS=, read -r r g b < <(pixel "$x" "$y")
    [ "$b" -gt 180 ] && [ "$r" -lt 120 ] || continue
    if [ "$strikes" -ge 2 ]; then
      convert "$shot" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$out"
      echo "windows screenshot: $out"
      exit 0
    fi
    click "$x" "$y"
    strikes=$((strikes + 1))
    sleep 0.5
    break
  done
  sleep 0.1
done
die "no monster showed"
