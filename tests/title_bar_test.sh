#!/usr/bin/env bash
# Under a real window manager on a private X server: the main window and the
# About window have a title bar with the caption only (no system menu, no
# minimise, maximise or close button), and the high-score window no title bar
# (its only name is the game's, for the entry it holds while the main window is
# hidden), and Enter presses its O.K. IceWM makes each title bar button a window named after
# it, so the frame's window tree tells which buttons it drew. An ordinary
# window (xmessage) shows that the same window manager draws them.
# Usage: title_bar_test.sh <built game>
set -euo pipefail
game=$(realpath "$1")
who=title_bar_test tools=(icewm xdotool xwininfo xprop xmessage)
source "$(dirname "$0")/x_session.sh"
# Every button IceWM offers, on every title bar, but its raise-and-lower one,
# which it draws for any window that can be stacked.
export HOME="$tmp/home"
mkdir -p "$HOME/.icewm"
printf 'TitleButtonsLeft="s"\nTitleButtonsRight="xmirh"\nTitleButtonsSupported="xmisrh"\n' >"$HOME/.icewm/prefoverride"
icewm >"$tmp/wm.log" 2>&1 &
pids+=($!)
waitFor 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
  { echo "icewm did not start: $(cat "$tmp/wm.log")" >&2; exit 1; }

# The buttons the window manager drew on window $1's frame, one name a line.
buttons() {
  local w=$1 frame
  for _ in 1 2; do w=$(xwininfo -children -id "$w" | awk '/Parent window id/ { print $4 }'); done
  frame=$w
  xwininfo -tree -id "$frame" | grep -oE '"(SysMenu|Close|Maximize|Minimize|Restore|Hide|Rollup|Lower)"' | tr -d '"' | sort -u || true
}
titleBars() { xwininfo -tree -id "$(xwininfo -children -id "$(xwininfo -children -id "$1" | awk '/Parent window id/ { print $4 }')" | awk '/Parent window id/ { print $4 }')" | grep -c '"TitleBar"' || true; }

xmessage -name ordinary "an ordinary window" &
pids+=($!)
waitFor '[ -n "$(xdotool search --onlyvisible --name "^ordinary$" 2>/dev/null)" ]' || fail "xmessage did not appear"
sleep 0.3
ordinary=$(buttons "$(xdotool search --onlyvisible --name '^ordinary$' | head -1)" | xargs)
[ "$ordinary" = "Close Hide Maximize Minimize Rollup SysMenu" ] ||
  fail "the window manager draws \"$ordinary\" on an ordinary window, not every button"

startGame
sleep 0.3
main=$(visible $game_pid | head -1)
got=$(buttons "$main" | xargs)
[ -z "$got" ] || fail "the main window's title bar has buttons: $got"
[ "$(titleBars "$main")" -eq 1 ] || fail "the main window has no title bar"

eval "$(xdotool getwindowgeometry --shell "$main")"
menu=$((HEIGHT - 330))
# The menu's second command, バージョン情報, opens the About window.
xdotool mousemove --window "$main" 100 $((menu / 2)) click 1
waitFor '[ "$(visible $game_pid | wc -l)" -eq 2 ]' || fail "the About window did not appear"
sleep 0.3
about=$(visible $game_pid | grep -v "^$main$" | head -1)
got=$(buttons "$about" | xargs)
[ -z "$got" ] || fail "the About window's title bar has buttons: $got"
[ "$(titleBars "$about")" -eq 1 ] || fail "the About window has no title bar"
xdotool key --window "$about" Escape
waitFor '[ "$(visible $game_pid | wc -l)" -eq 1 ]' || fail "Esc did not hide the About window"

# High Score: (4200, 4080) twips, 1335 x 495.
xdotool mousemove --window "$main" $(((4200 + 667) / 15)) $(((4080 + 247) / 15 + menu)) click 1
waitFor '! visible $game_pid | grep -qx "$main"' || fail "the main window stayed"
high=$(visible $game_pid | head -1)
[ -n "$high" ] || fail "the high-score window did not appear"
if [ -n "$high" ]; then
  [ "$(titleBars "$high")" -eq 0 ] || fail "the high-score window has a title bar"
  got=$(buttons "$high" | xargs)
  [ -z "$got" ] || fail "the high-score window has buttons: $got"
  names=$(xprop -id "$high" WM_NAME _NET_WM_NAME | grep -o '"[^"]*"' | sort -u | xargs)
  [ -z "$names" ] || [ "$names" = "GORVANTE KELDRO" ] || fail "the high-score window has a name of its own: $names"
  # Its O.K. has the focus: Enter, typed to whatever window the window manager focused, presses it.
  xdotool key Return
  waitFor 'visible $game_pid | grep -qx "$main"' || fail "Enter did not press O.K. on the high-score window"
fi
exit $status
