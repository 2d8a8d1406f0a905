#!/usr/bin/env bash
# The real Windows program under Wine on a private X server, played with real
# clicks: the main window maps with its caption and the title panel's colours;
# START shows READY?; a strike raises the score; the clock runs out behind the
# message boxes and the record lands in GORVANTE.dat, byte for byte, in a
# folder with a Japanese name; END ends the process.
# Usage: windows_smoke.sh <unzipped folder> <wine-run.sh> [WINEPREFIX]
set -euo pipefail
stage=$1
wine_run=$2
export WINEPREFIX=${3:-${TMPDIR:-/tmp}/gorvante-keldro-smoke-$(id -u)}

die() {
  echo "windows smoke: $*" >&2
  [ -n "${shot:-}" ] && [ -f "$shot" ] && cp "$shot" "${TMPDIR:-/tmp}/gorvante-keldro-smoke-failure.png" &&
    echo "last screen: ${TMPDIR:-/tmp}/gorvante-keldro-smoke-failure.png" >&2
  exit 1
}
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || die "$tool is missing: run scripts/deps.sh"
done

work=$(mktemp -d)
xvfb='' gamepid=''
cleanup() {
  [ -n "$gamepid" ] && kill "$gamepid" 2>/dev/null || true
  "$(dirname "$(readlink -f /usr/lib/wine/wine64)")/wineserver" -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A player's folder named in Japanese: the score file's wide paths are part of the test.
run="$work/ゲーム の記録"
mkdir -p "$run"
cp -R "$stage"/. "$run"/

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || die "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

(cd "$run" && exec "$wine_run" ./gorvante-keldro.exe) >"$work/game.log" 2>&1 &
gamepid=$!

shot="$work/screen.png"
snap() { import -window root "$shot"; }
# "r,g,b" of one screen pixel at client coordinates.
pixel() {
  convert "$shot" -crop "1x1+$((cx + $1))+$((cy + $2))" -depth 8 \
    -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]\n' info:
}
# How many pixels of colour rgb($5) lie in the client rectangle x y w h.
count() {
  convert "$shot" -crop "$3x$4+$((cx + $1))+$((cy + $2))" +repage -fill black +opaque "rgb($5)" \
    -fill white -opaque "rgb($5)" -format '%[fx:int(mean*w*h+.5)]' info:
}
click() { xdotool mousemove "$((cx + $1))" "$((cy + $2))" click 1; }
# Centre of a widget's client rectangle, from its place in twips.
centre() { echo "$((($1 + $3 / 2) / 15)) $((($2 + $4 / 2) / 15))"; }

# The main window: mapped, with its caption.
main=''
for _ in $(seq 300); do
  main=$(xdotool search --onlyvisible --name '^GORVANTE KELDRO$' 2>/dev/null | head -1 || true)
  [ -n "$main" ] && break
  kill -0 "$gamepid" 2>/dev/null || die "the game exited: $(cat "$work/game.log")"
  sleep 0.1
done
[ -n "$main" ] || die "the main window did not map"
[ "$(xdotool getwindowname "$main")" = "GORVANTE KELDRO" ] || die "caption is '$(xdotool getwindowname "$main")'"
eval "$(xdotool getwindowgeometry --shell "$main")"
# The client area is 414 x 330 at the bottom of the frame, inside its border.
border=$(((WIDTH - 414) / 2))
cx=$((X + border)) cy=$((Y + HEIGHT - border - 330))
[ "$border" -ge 0 ] && [ "$border" -lt 20 ] || die "the window is $WIDTH wide, not a 414-pixel client area in a frame"

# The title panel's colours: its pale background, red title words over dark-blue shadows.
sleep 1
snap
[ "$(pixel 10 10)" = "192,255,255" ] || die "title panel background at (10, 10) is $(pixel 10 10)"
[ "$(pixel 400 200)" = "192,255,255" ] || die "title panel background at (400, 200) is $(pixel 400 200)"
[ "$(count 43 28 200 49 255,0,0)" -gt 100 ] || die "no red title word GORVANTE"
[ "$(count 43 28 210 55 0,0,192)" -gt 100 ] || die "no dark-blue title shadow"
[ "$(count 205 100 170 50 255,0,0)" -gt 100 ] || die "no red title word KELDRO"

# START: the countdown prints READY? in magenta on the message panel.
read -r x y < <(centre 840 4080 1335 495)
click "$x" "$y"
ready=0
for _ in $(seq 30); do
  snap
  [ "$(count 0 64 414 201 255,0,255)" -gt 300 ] && ready=1 && break
  sleep 0.2
done
[ "$ready" = 1 ] || die "START did not show READY?"

# A strike: find the monster at a cell's centre and click it until the score changes.
lefts=(1560 2640 3720) tops=(1080 2040 3000)
score_before=$(count 322 8 65 19 255,255,255)
struck=0
for _ in $(seq 150); do
  snap
  if [ "$(count 322 8 65 19 255,255,255)" -gt "$score_before" ]; then struck=1; break; fi
  for i in 0 1 2 3 4 5 6 7 8; do
    read -r x y < <(centre "${lefts[i % 3]}" "${tops[i / 3]}" 975 975)
    IFS=, read -r r g b < <(pixel "$x" "$y")
    # The monster's blue body, where a hole shows its brown rim or black inside.
    if [ "$b" -gt 180 ] && [ "$r" -lt 120 ]; then
      click "$x" "$y"
      sleep 0.4
      break
    fi
  done
  sleep 0.1
done
[ "$struck" = 1 ] || die "no strike raised the score"
snap
cp "$shot" "$work/struck.png"

# The clock runs out (99 ticks of 400 ms); the three boxes are answered with Enter.
boxes=0 answered=" $main "
for _ in $(seq 900); do
  for w in $(xdotool search --onlyvisible --name '^(GORVANTE KELDRO|TIME OVER)$' 2>/dev/null || true); do
    case $answered in *" $w "*) continue ;; esac
    answered+="$w "
    sleep 0.3
    xdotool windowfocus "$w" 2>/dev/null || true
    xdotool key --clearmodifiers Return
    boxes=$((boxes + 1))
  done
  [ "$boxes" -ge 3 ] && [ -f "$run/GORVANTE.dat" ] && break
  sleep 0.1
done
[ "$boxes" -ge 3 ] || die "only $boxes message boxes came up after the clock ran out"
expected=$(printf ' 0  10  0 \r\n' | od -An -c)
actual=$(od -An -c "$run/GORVANTE.dat" 2>/dev/null || true)
[ "$actual" = "$expected" ] || die "GORVANTE.dat holds [$actual], not [$expected]"

# Back on the title screen, END ends the process.
for _ in $(seq 50); do
  snap
  [ "$(pixel 10 10)" = "192,255,255" ] && break
  sleep 0.2
done
read -r x y < <(centre 2520 4080 1335 495)
click "$x" "$y"
for _ in $(seq 100); do
  kill -0 "$gamepid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$gamepid" 2>/dev/null && die "END did not end the process"
gamepid=''
echo "windows smoke: window, title colours, READY?, strike, record bytes and END all as expected"
