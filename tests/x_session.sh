# Sourced by the tests that run the real game under a window manager: checks
# the tools, makes a scratch folder, starts a private Xvfb and exports its
# DISPLAY, and gives fail/waitFor helpers; every process in pids ends on exit.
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

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
waitFor '[ -s "$tmp/display" ]' || { echo "Xvfb did not start: $(cat "$tmp/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(cat "$tmp/display")" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
