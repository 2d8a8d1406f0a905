#!/usr/bin/env bash
# The Windows build under Wine, measured as measure.sh measures Linux, on an Xvfb of its
# own, against the floor (gk-win32-floor: a static Win32 window with a menu bar, built with
# the same mingw), the two taking turns in each round with the Wine server already up:
#   - start to window mapped and to first paint, from the X server's own events
#     (gk-xstart --unmanaged: Wine draws the frames itself, as override-redirect windows);
#   - memory (VmRSS) 3 s after the start;
#   - END to process exit from an XTest click (gk-xstart --end-click);
#   - the sizes of the exe and the zip; then the clock's figures from gk-win32-clock.
# Ratios are the medians of the per-round ratios, which the host's load moves far less
# than either figure. Builds nothing: run scripts/windows.sh (and scripts/build.sh, for
# gk-xstart) first. Figures only: the exit status says whether they could be measured.
# Settings: BUILD_WIN_DIR (default build-win), BUILD_DIR (gk-xstart's, default build),
# RUNS (start-ups of each, default 15), END_RUNS (ENDs of each, default 10),
# BEFORE=<an older gorvante-keldro.exe> adds it to every round.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
dir=$repo/${BUILD_WIN_DIR:-build-win}
xstart=$repo/${BUILD_DIR:-build}/bench/gk-xstart
runs=${RUNS:-15}
end_runs=${END_RUNS:-10}
before=${BEFORE:-}
stage=$(ls -d "$dir"/package/gorvante-keldro-*-win64 | head -1)
wine_run=$repo/cmake/wine-run.sh
export WINEPREFIX=${WINEPREFIX:-$dir/wine-smoke}
wineserver=/usr/lib/wine/wineserver
end_x=212 end_y=288 # END's centre in the client area, in pixels at 96 DPI
[[ -x $xstart ]] || { echo "windows_measure.sh: $xstart is missing; run scripts/build.sh" >&2; exit 1; }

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
load_start=$(cut -d' ' -f1-3 /proc/loadavg)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
cp -R "$stage"/. "$work"/
cp "$dir/gk-win32-floor.exe" "$work/"
[ -n "$before" ] && cp "$before" "$work/before.exe"
# The server and a first program up once, so each run measures one program's start.
"$wine_run" "$dir/gk-win32-floor.exe" >/dev/null 2>&1 &
pid=$!
until xdotool search --onlyvisible --name '^floor$' >/dev/null 2>&1; do sleep 0.1; done
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=''
park() { xdotool mousemove 799 599; }
park

exe() { case $1 in game) echo gorvante-keldro.exe ;; floor) echo gk-win32-floor.exe ;; before) echo before.exe ;; esac; }
# launch <who>: sets pid, map_ms, paint_ms for one start, under gk-xstart.
launch() {
  : >"$work/xstart"
  (cd "$work" && exec "$xstart" --unmanaged "$wine_run" "./$(exe "$1")") >"$work/xstart" 2>/dev/null &
  xs=$!
  for _ in $(seq 400); do [[ -s $work/xstart ]] && break; sleep 0.05; done
  [[ -s $work/xstart ]] || { echo "windows_measure.sh: $1 showed no window" >&2; exit 1; }
  read -r pid map_ms paint_ms _ <"$work/xstart"
}
median() { tr ' ' '\n' | sort -g | awk 'NF { v[++n] = $1 } END { if (n % 2) print v[(n + 1) / 2]; else if (n) printf "%.2f\n", (v[n / 2] + v[n / 2 + 1]) / 2 }'; }
worst() { tr ' ' '\n' | sort -g | tail -1; }
paired() {
  awk -v a="$1" -v b="$2" 'BEGIN { n = split(a, x, " "); split(b, y, " ")
    for (i = 1; i <= n; i++) r[i] = x[i] / y[i]
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (r[j] < r[i]) { t = r[i]; r[i] = r[j]; r[j] = t }
    printf "%.2f", n % 2 ? r[(n + 1) / 2] : (r[n / 2] + r[n / 2 + 1]) / 2 }'
}

who_all=(game floor)
[ -n "$before" ] && who_all=(game before floor)
declare -A map paint rss ends
for w in "${who_all[@]}"; do map[$w]= paint[$w]= rss[$w]= ends[$w]=; done
n_all=${#who_all[@]}
echo "Xvfb on $DISPLAY, Wine prefix $WINEPREFIX; $runs start-ups of each, alternating" >&2
for i in $(seq "$runs"); do
  # Each round starts one program further on, so that none always runs first.
  for k in $(seq 0 $((n_all - 1))); do
    who=${who_all[$(((i - 1 + k) % n_all))]}
    launch "$who"
    map[$who]+="$map_ms " paint[$who]+="$paint_ms "
    sleep 3
    rss[$who]+="$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status") "
    kill "$pid"; wait "$xs" 2>/dev/null || true; pid=''
  done
done
# END: the pointer comes onto END (the floor's first menu command) at the first paint, the
# click 1.5 s later; from the server having taken the click to the process's end.
for i in $(seq "$end_runs"); do
  for k in $(seq 0 $((n_all - 1))); do
    who=${who_all[$(((i - 1 + k) % n_all))]}
    x=$end_x y=$end_y
    [ "$who" = floor ] && x=15 y=menu
    ends[$who]+="$( (cd "$work" && exec "$xstart" --unmanaged --end-click "$x" "$y" 1500 "$wine_run" "./$(exe "$who")") \
      2>/dev/null | awk '$1 == "end" { print $2 }') "
    park
  done
done

row() { printf '%-22s %9s %9s %9s %9s   %s\n' "$@"; }
echo
echo "$(date -u +%F), $(nproc) x $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(wine --version 2>/dev/null), load $load_start at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo "medians of $runs rounds (END: $end_runs); ratios are medians of the per-round ratios to the floor"
row program mapped "1st paint" "RSS MB" "END ms" "mapped, paint, RSS / floor; END / the floor's median"
for who in "${who_all[@]}"; do
  e=$(median <<<"${ends[$who]}") ef=$(median <<<"${ends[floor]}")
  row "$who" "$(median <<<"${map[$who]}")" "$(median <<<"${paint[$who]}")" "$(median <<<"${rss[$who]}")" "$e" \
    "$(paired "${map[$who]}" "${map[floor]}"), $(paired "${paint[$who]}" "${paint[floor]}"), $(paired "${rss[$who]}" "${rss[floor]}"); $(awk -v a="$e" -v b="$ef" 'BEGIN { printf "%.2f", a / b }') (worst $(worst <<<"${ends[$who]}"))"
done
echo
for who in "${who_all[@]}"; do echo "$who mapped: ${map[$who]}| painted: ${paint[$who]}| RSS: ${rss[$who]}| END: ${ends[$who]}"; done
zip=$(ls "$dir"/gorvante-keldro-*-win64.zip 2>/dev/null | head -1 || true)
echo "sizes: gorvante-keldro.exe $(stat -c %s "$stage/gorvante-keldro.exe") bytes, floor $(stat -c %s "$dir/gk-win32-floor.exe") bytes${zip:+, $(basename "$zip") $(stat -c %s "$zip") bytes}"
"$wine_run" "$dir/gk-win32-clock.exe" 2>/dev/null | tr -d '\r'
