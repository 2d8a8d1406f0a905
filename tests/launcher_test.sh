#!/usr/bin/env bash
# The installed launcher runs the game in the user's own data folder: made
# private when new, with the installed cues linked in as wav/, and whatever
# the user already keeps there (records, cues of their own) left as it is.
# Usage: launcher_test.sh <build dir> <built game>
set -euo pipefail
build=$1 game=$2
[ -x "$game" ] || { echo "the game is not built: $game" >&2; exit 1; }

tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
# Every path below has a space in it.
root="$tmp/with space"
prefix="$root/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
launcher="$prefix/games/gorvante-keldro-launcher"
installed="$prefix/games/gorvante-keldro"
cues="$prefix/share/gorvante-keldro/wav"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

status=0
case=
fail() { echo "FAIL ($case): $*" >&2; status=1; }

# Runs the launcher from $root under `env <args>` and waits until the game it
# becomes (exec keeps the pid) has reached its event loop: the sound player's
# thread starts once the first frame is shown, after the records are read.
# Sets $cwd to the game's working folder, then stops it.
run() {
  (cd "$root" && exec env "$@" "$launcher") >"$tmp/output" 2>&1 &
  pid=$!
  local up=
  for _ in $(seq 200); do
    if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$installed" ] &&
       grep -qs '^gk-sound' /proc/"$pid"/task/*/comm; then
      up=1
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null || true)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  if [ -z "$up" ]; then
    fail "the game did not come up; the launcher printed:"
    cat "$tmp/output" >&2
  fi
}

expect_cues_linked() {
  [ -L "$1/wav" ] || { fail "$1/wav is not a link"; return; }
  [ "$(readlink "$1/wav")" = "$cues" ] || fail "$1/wav leads to $(readlink "$1/wav"), not $cues"
  cmp -s "$1/wav/b.wav" "$cues/b.wav" || fail "the cues are not reachable through $1/wav"
}

# A first start: where the folder goes, its mode, the link, the game's folder.
first_start() {  # <case> <expected data folder> <env args...>
  case=$1
  local data=$2
  shift 2
  run "$@"
  [ -d "$data" ] || { fail "no data folder at $data"; return; }
  [ "$(stat -c %a "$data")" = 700 ] || fail "$data was made with mode $(stat -c %a "$data"), not 700"
  [ "$cwd" = "$data" ] || fail "the game ran in '$cwd', not in $data"
  expect_cues_linked "$data"
}
first_start "XDG_DATA_HOME set" "$root/xdg/gorvante-keldro" XDG_DATA_HOME="$root/xdg" HOME="$root/home a"
first_start "XDG_DATA_HOME unset" "$root/home b/.local/share/gorvante-keldro" -u XDG_DATA_HOME HOME="$root/home b"
# A relative XDG_DATA_HOME is invalid and ignored; run() starts in $root, so a
# launcher that used it would leave its folder there.
first_start "XDG_DATA_HOME relative" "$root/home c/.local/share/gorvante-keldro" \
  XDG_DATA_HOME=relative HOME="$root/home c"
[ ! -e "$root/relative" ] || fail "a folder was made under the relative XDG_DATA_HOME"

# A later start, in a folder already holding the records and a link that an
# install at another prefix made: the records stay, the link follows this install.
case="records kept"
data="$root/kept/gorvante-keldro"
mkdir -p "$data"
chmod 750 "$data"
printf ' 41000  42000  0 \r\n' >"$data/GORVANTE.dat"
cp "$data/GORVANTE.dat" "$root/records"
ln -s /usr/local/share/gorvante-keldro/wav "$data/wav"
run XDG_DATA_HOME="$root/kept"
[ "$cwd" = "$data" ] || fail "the game ran in '$cwd', not in $data"
cmp -s "$data/GORVANTE.dat" "$root/records" || fail "the score file was changed or lost"
[ "$(stat -c %a "$data")" = 750 ] || fail "the existing folder's mode was changed"
expect_cues_linked "$data"

# A wav of the user's own, a folder or a link elsewhere, is left alone.
case="own cue folder"
data="$root/own folder/gorvante-keldro"
mkdir -p "$data/wav"
echo mine >"$data/wav/a.wav"
run XDG_DATA_HOME="$root/own folder"
[ -d "$data/wav" ] && [ ! -L "$data/wav" ] && [ "$(cat "$data/wav/a.wav")" = mine ] ||
  fail "the user's own wav folder was replaced"

case="own cue link"
data="$root/own link/gorvante-keldro"
mkdir -p "$data" "$root/my cues"
ln -s "$root/my cues" "$data/wav"
run XDG_DATA_HOME="$root/own link"
[ "$(readlink "$data/wav")" = "$root/my cues" ] || fail "the user's own wav link was repointed"

exit $status
