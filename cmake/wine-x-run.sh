#!/usr/bin/env bash
# Runs a Windows program under Wine as cmake/wine-run.sh does, on an X server
# of its own, for tests of real windows: focus and activation need a display
# even where nothing is looked at. The prefix's Wine processes end with it, so
# none stays tied to a server that is gone.
set -euo pipefail
here=$(dirname "$0")
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r n <"$fifo"
rm -f "$fifo"
status=0
DISPLAY=:$n "$here/wine-test-run.sh" "$@" || status=$?
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo true)
WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/gorvante-keldro-wine-$(id -u)} "$wineserver" -k 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
exit $status
