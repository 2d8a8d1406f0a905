#!/usr/bin/env bash
# Under a real window manager (icewm or metacity) on a private X server: while
# the high-score window is open the main window is hidden, so the high-score
# window stands for the game: in the window manager's list without skipping the
# taskbar, named and with an icon, on IceWM's taskbar, reached by Alt+Tab from
# another program that covers it, and then taking Enter. Once O.K. brings the
# main window back, the game has its one entry again.
# Usage: stand_in_test.sh <built game> icewm|metacity
set -euo pipefail
game=$(realpath "$1") wm=$2
who=stand_in_test tools=("$wm" xdotool xwininfo xprop xmessage)
source "$(dirname "$0")/x_session.sh"
export HOME="$tmp/home"
mkdir -p "$HOME/.icewm"
printf 'ShowTaskBar=1\nTaskBarShowAllWindows=1\n' >"$HOME/.icewm/prefoverride"
"$wm" >"$tmp/wm.log" 2>&1 &
pids+=($!)
waitFor 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
  { echo "$wm did not start: $(cat "$tmp/wm.log")" >&2; exit 1; }
if [ "$wm" = icewm ]; then
  waitFor 'xwininfo -root -tree 2>/dev/null | grep -q "\"TaskPane\""' || { echo "icewm's taskbar did not start" >&2; exit 1; }
fi

# IceWM makes each taskbar button a child window of its "TaskPane".
entries() { xwininfo -root -tree | awk '/"TaskPane"/ { getline; print /^ *[0-9]+ child/ ? $1 : 0; exit }'; }
clients() { xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' || true; }
active() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' || echo 0)"; }
listed() { clients | while read -r c; do [ "$((c))" = "$1" ] && echo yes; done; }

startGame
waitFor '[ "$(active)" = "$main" ]' || fail "the main window is not active"
eval "$(xdotool getwindowgeometry --shell "$main")"
menu=$((HEIGHT - 330))
# High Score: (4200, 4080) twips, 1335 x 495.
xdotool mousemove --window "$main" $(((4200 + 667) / 15)) $(((4080 + 247) / 15 + menu)) click 1
waitFor '! visible $game_pid | grep -qx "$main"' || fail "the main window stayed"
high=$(visible $game_pid | head -1)
[ -n "$high" ] || { fail "the high-score window did not appear"; exit $status; }
waitFor '[ -n "$(listed "$high")" ]' || fail "the window manager does not list the high-score window"
state=$(xprop -id "$high" _NET_WM_STATE)
echo "$state" | grep -q SKIP_TASKBAR && fail "the high-score window skips the taskbar: $state"
xprop -id "$high" WM_NAME _NET_WM_NAME | grep -q '"GORVANTE KELDRO"' || fail "the high-score window is not named after the game"
xprop -id "$high" _NET_WM_ICON | grep -q 'Icon' || xprop -id "$high" _NET_WM_ICON | grep -q '0x' ||
  fail "the high-score window has no icon"
if [ "$wm" = icewm ]; then
  waitFor '[ "$(entries)" = 1 ]' || fail "with the high-score window open the taskbar has $(entries) entries, not 1"
fi

# Another program covers it and takes the keyboard; Alt+Tab brings the game back.
LC_ALL=C xmessage -name other -geometry 1024x768+0+0 "another program" &
pids+=($!)
waitFor '[ -n "$(xdotool search --onlyvisible --name "^other$" 2>/dev/null)" ]' || fail "xmessage did not appear"
other=$(xdotool search --onlyvisible --name '^other$' | head -1)
waitFor '[ "$(active)" = "$other" ]' || xdotool windowactivate "$other" 2>/dev/null || true
waitFor '[ "$(active)" = "$other" ]' || fail "the other program did not take the keyboard"
xdotool key alt+Tab
waitFor '[ "$(active)" = "$high" ]' || fail "Alt+Tab did not reach the high-score window (active: $(active))"
xdotool key Return
waitFor 'visible $game_pid | grep -qx "$main"' || fail "Enter did not press O.K. on the high-score window"

# The main window back, the game's one entry is its own.
waitFor '[ -z "$(listed "$high")" ]' || fail "the hidden high-score window is still listed"
if [ "$wm" = icewm ]; then
  waitFor '[ "$(entries)" = 2 ]' || fail "with the main window back the taskbar has $(entries) entries, not 2 (the game, the other program)"
fi
exit $status
