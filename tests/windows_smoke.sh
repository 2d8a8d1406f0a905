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

source "$(dirname "$0")/wine_desktop.sh"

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
