#!/usr/bin/env bash
# Plays the real game on a private X server with real clicks and keys, and
# saves title.png, highscore.png, play.png and results.png into [outdir]
# (default docs/). Builds nothing: run scripts/build.sh first.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
game="$repo/${BUILD_DIR:-build}/src/app/gorvante-keldro"
out=${1:-$repo/docs}

die() { echo "screenshots: $*" >&2; exit 1; }
[ -x "$game" ] || die "no game at $game: build it first with scripts/build.sh"
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || die "$tool is missing: run scripts/deps.sh"
done
mkdir -p "$out"

work=$(mktemp -d)
xvfb='' gamepid=''
cleanup() {
  for p in $gamepid $xvfb; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The game keeps its score file in the folder it runs in: a scratch one, with the cues.
mkdir "$work/run"
ln -s "$repo/wav" "$work/run/wav"

# -displayfd lets the server take the first free display and tell us which.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || die "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy

(cd "$work/run" && exec "$game") >"$work/game.log" 2>&1 &
gamepid=$!

# The game's visible top-level windows.
windows() { xdotool search --onlyvisible --pid "$gamepid" 2>/dev/null || true; }
# Sets X Y WIDTH HEIGHT to window $1's place on the screen.
geometry() {
  local line
  while IFS= read -r line; do
    case $line in X=* | Y=* | WIDTH=* | HEIGHT=*) declare -g "$line" ;; esac
  done < <(xdotool getwindowgeometry --shell "$1")
}

win=
for _ in $(seq 100); do
  for w in $(windows); do
    [ "$(xdotool getwindowname "$w")" = "GORVANTE KELDRO" ] && win=$w
  done
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || die "the main window did not appear; the game printed: $(cat "$work/game.log")"
geometry "$win"
wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
# The client area is 414 x 330 under the menu bar.
menu=$((wh - 330))
[ "$ww" -eq 414 ] && [ "$menu" -gt 0 ] || die "the main window is ${ww}x$wh, not 414 wide over a menu bar"

# The main window as it is on screen, into $work/shot.png.
shot() { import -window root "$work/screen.png" && convert "$work/screen.png" -crop "${ww}x$wh+$wx+$wy" +repage "$work/shot.png"; }
# Per cent of the client area's rectangle (pixels: left top width height) in colour $5.
share() {
  convert "$work/shot.png" -crop "$3x$4+$1+$(($2 + menu))" +repage -fuzz 8% \
    -fill black +opaque "$5" -fill white -opaque "$5" -scale '1x1!' -depth 8 txt:- |
    awk -F'[(),]' 'NR == 2 { print int($3 * 100 / 255) }'
}
# A click at a point of the client area given in twips, as the layout gives it.
click() { xdotool mousemove --window "$win" $(($1 / 15)) $(($2 / 15 + menu)) click 1; }
# Saves the last shot as $1 and says so.
keep() { cp "$work/shot.png" "$out/$1"; echo "screenshots: $out/$1"; }
# Fails with the screen as it was.
lost() {
  local keep="${TMPDIR:-/tmp}/gorvante-keldro-screenshots-failed.png"
  cp "$work/screen.png" "$keep" 2>/dev/null || true
  die "$1 (the last screen is in $keep)"
}
# Polls the screen until test $2 passes on a fresh shot, for at most $3 seconds.
await() {
  local end=$((SECONDS + $3))
  while [ "$SECONDS" -le "$end" ]; do
    shot
    "$2" && return 0
    [ -z "$(other_window)" ] || lost "a message box came up while waiting for $1"
    sleep 0.1
  done
  lost "$1 did not show within $3 s"
}

# The grid: cell i at column i % 3, row i / 3, 975 twips square.
cell_x() { echo $((1560 + $1 % 3 * 1080)); }
cell_y() { echo $((1080 + $1 / 3 * 960)); }
# The cell holding the blue monster, or -1: each cell with its gap averaged
# to one pixel, where the monster's blue outweighs the hole's browns and greens.
monster_cell() {
  convert "$work/shot.png" -crop "216x192+104+$((72 + menu))" +repage -scale '3x3!' -depth 8 txt:- |
    awk -F'[(), :]+' 'NR > 1 && $5 - $3 > best { best = $5 - $3; cell = $1 + 3 * $2 }
                      END { print (best > 5 ? cell : -1) }'
}

title_shown() { [ "$(share 0 0 414 330 'rgb(192,255,255)')" -gt 50 ]; }
# Form2 stands in for the main window, which hides while it is up.
other_window() { windows | grep -vx "$win" | head -n 1; }
main_shown() { windows | grep -qx "$win"; }
monster_up() { [ "$(monster_cell)" -ge 0 ]; }
# "Nhit" in red under the spirit gauge.
combo_shown() { [ "$(share 8 80 73 41 'rgb(255,0,0)')" -gt 2 ]; }
# The results tally down to its TOTAL line in rose, under the first cyan rule.
total_shown() { [ "$(share 0 228 414 34 'rgb(255,100,100)')" -gt 0 ] && [ "$(share 0 115 414 30 'rgb(0,255,255)')" -gt 0 ]; }

await "the title screen" title_shown 10
keep title.png

click 4867 4327   # High Score
form2=
for _ in $(seq 50); do
  form2=$(other_window)
  [ -n "$form2" ] && ! main_shown && break
  sleep 0.1
done
[ -n "$form2" ] || lost "the high-score window did not open"
sleep 0.3   # its first paint
geometry "$form2"
# 393 x 308 inside the three-pixel dialog frame the game draws itself.
[ "${WIDTH}x$HEIGHT" = 399x314 ] || lost "the high-score window is ${WIDTH}x$HEIGHT, not 399x314"
import -window root "$work/screen.png"
convert "$work/screen.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$out/highscore.png"
echo "screenshots: $out/highscore.png"
xdotool mousemove --window "$form2" $(((4320 + 667) / 15)) $(((3840 + 247) / 15)) click 1   # O.K.
for _ in $(seq 50); do [ -z "$(other_window)" ] && main_shown && break; sleep 0.1; done
await "the title screen again" title_shown 5

click 1447 3367   # BEGINNER
click 1507 4327   # START
await "the first monster after the countdown" monster_up 10

# Strikes a monster the moment it shows in a new cell, so it cannot move away
# before the click lands (a click on an empty hole would be a miss and reset
# the combo); never twice in a row at one cell, where the struck picture may
# still show. Returns once test $1 passes on a fresh shot.
strike_until() {
  local last=-1 c
  for _ in $(seq 600); do
    shot
    "$1" && return 0
    [ -z "$(other_window)" ] || lost "a message box came up while playing (time or spirit ran out)"
    c=$(monster_cell)
    if [ "$c" -ge 0 ] && [ "$c" != "$last" ]; then
      click $(($(cell_x "$c") + 487)) $(($(cell_y "$c") + 487))
      sleep 0.35   # the 300 ms hit flash
    else
      sleep 0.05
    fi
    last=$c
  done
  lost "gave up playing before $1"
}

# One miss, on the cell across from the monster, so the spirit gauge shows a loss.
c=$(monster_cell)
click $(($(cell_x $(((c + 4) % 9))) + 487)) $(($(cell_y $(((c + 4) % 9))) + 487))
# Charge a little with the Up arrow: the charge gauge fills as the time drops.
xdotool windowfocus --sync "$win" key --delay 40 --repeat 8 Up
play_ready() { combo_shown && monster_up; }
strike_until combo_shown
strike_until play_ready
keep play.png

cleared() { [ "$(share 104 72 216 192 'rgb(119,78,37)')" -eq 0 ]; }   # no hole left in view
strike_until cleared
await "the results tally" total_shown 15
keep results.png
