#!/usr/bin/env bash
# `cmake --install` into a prefix with a space in it: every file the game,
# the desktop and the software centres need is there, valid, and agrees with
# the game: the window's class, the About window's date, the licence.
# Usage: install_test.sh <build dir> <built game> <source dir>
set -euo pipefail
build=$1 game=$2 src=$3
[ -x "$game" ] || { echo "the game is not built: $game" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb='' pid=''
cleanup() {
  for p in $pid $xvfb; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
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
  grep -q '^Name\[ja\]=' "$desktop" && grep -q '^Comment\[ja\]=' "$desktop" || fail "the desktop entry has no Japanese name or comment"
  # The desktop matches the running window to its entry by the X window's class.
  wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
  Xvfb -displayfd 3 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  # Under the sanitizers, libxkbcommon-x11's strndup of an unterminated reply
  # (a correct use) trips strict_string_checks: that check is for our code.
  (export DISPLAY=":$(cat "$tmp/display")" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$tmp/data" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" &&
    exec "$prefix/games/gorvante-keldro-launcher") >"$tmp/game.log" 2>&1 &
  pid=$!
  window=
  for _ in $(seq 400); do
    window=$(DISPLAY=":$(cat "$tmp/display")" xdotool search --onlyvisible --name '^GORVANTE KELDRO$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.05
  done
  if [ -n "$window" ]; then
    # WM_CLASS(STRING) = "<instance>", "<class>"
    class=$(DISPLAY=":$(cat "$tmp/display")" xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    [ -n "$wm_class" ] && [ "$class" = "$wm_class" ] || fail "StartupWMClass is '$wm_class', the window's class '$class'"
  else
    fail "the installed game's window did not show: $(cat "$tmp/game.log")"
  fi
else
  fail "no desktop entry at $desktop"
fi

metainfo="$prefix/share/metainfo/io.github.gorvante_keldro.metainfo.xml"
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
  # The tree check also finds the desktop entry the metainfo launches.
  appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the installed tree"
  # The release is dated as the About window dates it ("2026年12月20日").
  released=$(sed -n 's/.*<release version="[^"]*" date="\([0-9-]*\)".*/\1/p' "$metainfo" | head -n 1)
  about=$(grep -o '[0-9]\{4\}年[0-9]\{1,2\}月[0-9]\{1,2\}日' "$src/src/model/form2_form3.cpp" | head -n 1 || true)
  IFS='年月日' read -r y m d _ <<<"$about"
  [ -n "$about" ] && [ "$released" = "$(printf '%s-%02d-%02d' "$y" "$m" "$d")" ] ||
    fail "the metainfo's release date $released is not the About window's $about"
  grep -qx '  <project_license>MIT</project_license>' "$metainfo" || fail "the metainfo's project_license is not MIT"
else
  fail "no metainfo at $metainfo"
fi

exit $status
