# Sourced by the Windows smoke test and the screenshot script: a private X
# server, the unzipped game run under Wine from a folder of its own, and
# helpers that read the screen and click in the main window's client area.
# Needs: stage (the unzipped folder), wine_run (cmake/wine-run.sh), WINEPREFIX.
die() {
  echo "${who:-windows smoke}: $*" >&2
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

