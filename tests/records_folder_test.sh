#!/usr/bin/env bash
# Runs the records folder's tests under Wine with a game folder the player may
# not write, holding the game's own read-only GORVANTE.dat. Root writes
# anywhere, so as root they run as the unprivileged user nobody, in a Wine
# prefix of that user's own, made for this run and gone with it.
# Usage: records_folder_test.sh <test_records_folder.exe> <wine-run.sh>
set -euo pipefail
exe=$1
wine_run=$2
work=$(mktemp -d)
as=()
if [ "$(id -u)" = 0 ]; then
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work/home" WINEPREFIX="$work/home/prefix")
fi
finish() {
  # The prefix's server, which would outlive the test by a few seconds.
  if [ ${#as[@]} -gt 0 ] && [ -d "$work/home/prefix" ]; then
    "${as[@]}" "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -k 2>/dev/null || true
  fi
  chmod -R u+w "$work"
  rm -rf "$work"
}
trap finish EXIT
chmod 755 "$work"
if [ ${#as[@]} -gt 0 ]; then
  mkdir "$work/home"
  chown 65534:65534 "$work/home"
fi
mkdir "$work/game"
printf ' 1  2  3 \r\n' >"$work/game/GORVANTE.dat"
chmod 444 "$work/game/GORVANTE.dat"
chmod 555 "$work/game"
cp "$exe" "$work/"
export GK_READ_ONLY_GAME="Z:${work//\//\\}\\game"
"${as[@]}" "$wine_run" "$work/$(basename "$exe")"
