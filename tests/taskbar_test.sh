#!/usr/bin/env bash
# Under IceWM with its taskbar on a private X server: the About window and a
# message box have no taskbar or pager entry of their own and are transient for
# the main window, so the game keeps one entry (the high-score window's while it
# stands in for the hidden main window: stand_in_test.sh).
# IceWM makes each taskbar button a child window of its "TaskPane".
# Usage: taskbar_test.sh <built game>
set -euo pipefail
game=$(realpath "$1")
who=taskbar_test tools=(icewm xdotool xwininfo xprop)
source "$(dirname "$0")/x_session.sh"
export HOME="$tmp/home"
mkdir -p "$HOME/.icewm"
printf 'ShowTaskBar=1\nTaskBarShowTransientWindows=1\nTaskBarShowAllWindows=1\n' >"$HOME/.icewm/prefoverride"
icewm >"$tmp/wm.log" 2>&1 &
pids+=($!)
waitFor 'xwininfo -root -tree 2>/dev/null | grep -q "\"TaskPane\""' ||
  { echo "icewm's taskbar did not start: $(cat "$tmp/wm.log")" >&2; exit 1; }

entries() { xwininfo -root -tree | awk '/"TaskPane"/ { getline; print /^ *[0-9]+ child/ ? $1 : 0; exit }'; }
clients() { xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' || true; }
# The window $1 is kept off the taskbar and the pager and belongs to the main window.
belongs() {
  local w=$1 what=$2 state owner
  state=$(xprop -id "$w" _NET_WM_STATE)
  for s in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
    echo "$state" | grep -q "$s" || fail "$what: no $s in $state"
  done
  owner=$(xprop -id "$w" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
  [ "$((owner))" = "$((main))" ] || fail "$what is transient for '$owner', not the main window $main"
}

startGame
waitFor '[ "$(entries)" = 1 ]' || fail "the main window has $(entries) taskbar entries, not 1"
eval "$(xdotool getwindowgeometry --shell "$main")"
menu=$((HEIGHT - 330))
# Clicks the main window's client area at (x, y) twips.
clickAt() { xdotool mousemove --window "$main" $(($1 / 15)) $(($2 / 15 + menu)) click 1; }

# The menu's second command, バージョン情報, opens the About window.
xdotool mousemove --window "$main" 100 $((menu / 2)) click 1
waitFor '[ "$(clients | wc -l)" -eq 2 ]' || fail "the About window did not appear"
sleep 0.3
about=$(clients | grep -vx "$(printf '0x%x' "$main")" | head -1)
[ -n "$about" ] && belongs "$about" "the About window"
[ "$(entries)" = 1 ] || fail "with the About window open the taskbar has $(entries) entries, not 1"
xdotool key --window "$about" Escape
waitFor '[ "$(clients | wc -l)" -eq 1 ]' || fail "Esc did not hide the About window"

# High Score: the main window hides behind the high-score window.
clickAt $((4200 + 667)) $((4080 + 247))
waitFor '! visible $game_pid | grep -qx "$main"' || fail "the main window stayed"
sleep 0.3
[ "$(entries)" = 1 ] || fail "with the high-score window open the taskbar has $(entries) entries, not 1"
xdotool key Return
waitFor 'visible $game_pid | grep -qx "$main"' || fail "Enter did not press O.K. on the high-score window"

# START, then miss until the spirit runs out: GAME OVER comes in a message box.
clickAt $((840 + 667)) $((4080 + 247))
box=
for _ in $(seq 300); do
  for column in 1560 2640 3720; do clickAt $((column + 480)) $((1080 + 480)); done
  box=$(clients | grep -vx "$(printf '0x%x' "$main")" | head -1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
if [ -z "$box" ]; then
  fail "no message box came"
else
  sleep 0.3
  belongs "$box" "the message box"
  [ "$(entries)" = 1 ] || fail "with a message box open the taskbar has $(entries) entries, not 1"
fi
exit $status
