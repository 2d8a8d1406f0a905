#!/usr/bin/env bash
# Runs the records folder's tests under Wine with a game folder the player may
# not write, holding the game's own read-only GORVANTE.dat. Root writes
# anywhere, so as root they run as the unprivileged user nobody, in a Wine
# prefix of that user's own, made for this run and gone with it.
# With "mount", only the case of a game folder and a %LOCALAPPDATA% on one
# read-only bind mount, made as root in a mount namespace of this run's own.
# Usage: records_folder_test.sh <test_records_folder.exe> <wine-run.sh> [mount]
set -euo pipefail
exe=$1
wine_run=$2
mount=${3:-}
skip() {
  printf 'records_folder_mount: Skipped\n%s\n' "$1"
  exit 77
}
if [ -n "$mount" ]; then
  [ "$(id -u)" = 0 ] || skip "a read-only bind mount needs root"
  # Run again inside a mount namespace of its own, so nothing outside sees the mount.
  if [ -z "${GK_IN_NAMESPACE:-}" ]; then
    unshare -m true 2>/dev/null || skip "no mount namespace may be made here (unshare -m is refused)"
    GK_IN_NAMESPACE=1 exec unshare -m "$0" "$@"
  fi
fi
work=$(mktemp -d)
as=()
if [ "$(id -u)" = 0 ]; then
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work/home" WINEPREFIX="$work/home/prefix")
fi
finish() {
  if [ -n "$mount" ]; then umount "$work/mount" 2>/dev/null || true; fi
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
filter=()
if [ -n "$mount" ]; then
  # The game's own records, which a score of 0 beats in NORMAL, and an empty
  # %LOCALAPPDATA%, both on the mount.
  mkdir -p "$work/mount/game" "$work/mount/local"
  printf ' 0  -1  0 \r\n' >"$work/mount/game/GORVANTE.dat"
  chmod -R a+rX "$work/mount"
  mount --bind -o ro "$work/mount" "$work/mount" || skip "the read-only bind mount is refused here"
  export GK_READ_ONLY_MOUNT="Z:${work//\//\\}\\mount"
  filter=(--gtest_filter='*OneReadOnlyMount*')
fi
"${as[@]}" "$wine_run" "$work/$(basename "$exe")" "${filter[@]}"
