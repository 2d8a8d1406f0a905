#!/usr/bin/env bash
# `cmake --install` into a prefix with a space in it: every file the game,
# the desktop and the software centres need is there, and valid.
# Usage: install_test.sh <build dir> <built game> <source dir>
set -euo pipefail
build=$1 game=$2 src=$3
[ -x "$game" ] || { echo "the game is not built: $game" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/a prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
fail() { echo "FAIL: $*" >&2; status=1; }

for program in gorvante-keldro gorvante-keldro-launcher; do
  [ -f "$prefix/games/$program" ] && [ -x "$prefix/games/$program" ] || fail "games/$program is not an executable file"
done

for cue in a b c d; do
  cmp -s "$src/wav/$cue.wav" "$prefix/share/gorvante-keldro/wav/$cue.wav" ||
    fail "share/gorvante-keldro/wav/$cue.wav is not the repository's cue"
done

# Every size the artwork generator draws, each at its own size.
for n in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${n}x$n/apps/gorvante-keldro.png"
  file -b "$icon" 2>/dev/null | grep -q "^PNG image data, $n x $n," || fail "no ${n}x$n PNG icon at $icon"
done
drawn=$(find "$src/assets/icons/hicolor" -name gorvante-keldro.png | wc -l)
installed=$(find "$prefix/share/icons/hicolor" -name gorvante-keldro.png | wc -l)
[ "$drawn" -eq "$installed" ] || fail "$drawn icon sizes drawn, $installed installed"

desktop="$prefix/share/applications/gorvante-keldro.desktop"
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
  # The menu starts the launcher, which the install puts on PATH with the game.
  grep -qx 'Exec=gorvante-keldro-launcher' "$desktop" || fail "the desktop entry does not run the launcher"
  grep -qx 'Icon=gorvante-keldro' "$desktop" || fail "the desktop entry does not name the installed icon"
  grep -qx 'Categories=Game;ArcadeGame;' "$desktop" || fail "the desktop entry's categories are wrong"
else
  fail "no desktop entry at $desktop"
fi

metainfo="$prefix/share/metainfo/io.github.gorvante_keldro.metainfo.xml"
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
  # The tree check also finds the desktop entry the metainfo launches.
  appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the installed tree"
else
  fail "no metainfo at $metainfo"
fi

exit $status
