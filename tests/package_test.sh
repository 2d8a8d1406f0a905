#!/usr/bin/env bash
# `cpack -G DEB` makes a package holding the whole install under /usr, with
# its copyright file and manual, that lintian passes without an error or a
# warning, and whose dependencies name the libraries the game links and the
# fonts it shows.
# Usage: package_test.sh <build dir> <built game>
set -euo pipefail
build=$1 game=$2
[ -x "$game" ] || { echo "the game is not built: $game" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$build" && cpack -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; exit 1; }
debs=("$tmp"/gorvante-keldro_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single package in: $(ls "$tmp")" >&2; exit 1; }
deb=${debs[0]}

status=0
fail() { echo "FAIL: $*" >&2; status=1; }

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$tmp/files"
while read -r path; do
  grep -qx "./usr/$path" "$tmp/files" || fail "the package lacks /usr/$path"
done <<'EOF'
games/gorvante-keldro
games/gorvante-keldro-launcher
share/gorvante-keldro/wav/a.wav
share/gorvante-keldro/wav/b.wav
share/gorvante-keldro/wav/c.wav
share/gorvante-keldro/wav/d.wav
share/applications/gorvante-keldro.desktop
share/doc/gorvante-keldro/copyright
share/doc/gorvante-keldro/changelog.gz
share/man/man6/gorvante-keldro.6.gz
share/man/man6/gorvante-keldro-launcher.6.gz
share/metainfo/io.github.gorvante_keldro.metainfo.xml
share/icons/hicolor/16x16/apps/gorvante-keldro.png
share/icons/hicolor/22x22/apps/gorvante-keldro.png
share/icons/hicolor/24x24/apps/gorvante-keldro.png
share/icons/hicolor/32x32/apps/gorvante-keldro.png
share/icons/hicolor/48x48/apps/gorvante-keldro.png
share/icons/hicolor/64x64/apps/gorvante-keldro.png
share/icons/hicolor/128x128/apps/gorvante-keldro.png
share/icons/hicolor/256x256/apps/gorvante-keldro.png
EOF
# Nothing of the build machine's own prefix or staging folder leaks in.
if grep -v '^\./usr/' "$tmp/files" | grep -qvx './'; then fail "files outside /usr: $(grep -v '^\./usr/' "$tmp/files")"; fi
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/games/gorvante-keldro-launcher >"$tmp/launcher"
grep -qx "game='/usr/games/gorvante-keldro'" "$tmp/launcher" || fail "the packaged launcher does not run /usr/games/gorvante-keldro"
grep -qx "cues='/usr/share/gorvante-keldro/wav'" "$tmp/launcher" || fail "the packaged launcher does not link /usr/share's cues"

# Debian's own checks; lintian only warns that it runs as root, which CI does.
lintian --fail-on error,warning "$deb" >"$tmp/lintian" 2>&1 ||
  fail "lintian finds fault: $(grep -v 'running with root privileges' "$tmp/lintian")"
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/gorvante-keldro/copyright >"$tmp/copyright"
grep -qx 'License: Expat' "$tmp/copyright" || fail "the copyright file does not give the MIT (Expat) licence"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = gorvante-keldro ] || fail "package name is $(field Package)"
[ "$(field Version)" = 1.01 ] || fail "version is $(field Version)"
[ "$(field Section)" = games ] || fail "section is $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
# Each Depends entry's package name, one a line.
field Depends | tr ',' '\n' | awk '{ print $1 }' >"$tmp/depends"
for needed in libqt6widgets6 libsdl2-2.0-0 fonts-comic-neue fonts-ipafont-gothic fonts-rocknroll; do
  grep -qx "$needed" "$tmp/depends" || fail "Depends does not name $needed: $(field Depends)"
done
for wanted in fonts-noto-cjk qt6-wayland; do
  field Recommends | grep -qw "$wanted" || fail "Recommends does not name $wanted: $(field Recommends)"
done

exit $status
