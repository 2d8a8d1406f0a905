# Sourced by the tests that run the real game under a window manager: checks
# the tools, makes a scratch folder, starts a private Xvfb and exports its
# DISPLAY, and gives fail/waitFor/visible helpers and startGame; every process
# in pids ends on exit.
# Needs: game (the built program), tools (the commands the test needs), who.
[ -x "$game" ] || { echo "the game is not built: $game" >&2; exit 1; }
for tool in Xvfb "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "$who: $tool is missing: run scripts/deps.sh" >&2; exit 77; }
done

tmp=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }
waitFor() { for _ in $(seq 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }
visible() { xdotool search --onlyvisible --pid "$1" 2>/dev/null || true; }

# Starts the game in a folder of its own and waits for its main window: sets
# game_pid and main. Under the sanitizers, libxkbcommon-x11's strndup of a
# buffer that is not NUL-terminated (a correct use) trips strict_string_checks:
# that check is for our code.
startGame() {
  mkdir "$tmp/run"
  (cd "$tmp/run" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" exec "$game") >"$tmp/game.log" 2>&1 &
  game_pid=$!
  pids+=($game_pid)
  waitFor '[ -n "$(visible $game_pid)" ]' || { echo "the main window did not appear: $(cat "$tmp/game.log")" >&2; exit 1; }
  main=$(visible $game_pid | head -1)
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
waitFor '[ -s "$tmp/display" ]' || { echo "Xvfb did not start: $(cat "$tmp/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(cat "$tmp/display")" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
