#!/usr/bin/env bash
# The program's command line, and how it and ./play's check refuse to start
# without a graphical session: plainly, with status 1, before Qt, no core.
# Usage: program_test.sh <built game> <source dir>
set -euo pipefail
game=$1 src=$2
[ -x "$game" ] || { echo "the game is not built: $game" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
status=0
fail() { echo "FAIL ($case): $*" >&2; status=1; }

# Runs `env <args> <command>` in a folder of its own where a crash would leave
# its core; sets $code, $out and $err.
run() {
  rm -rf "$tmp/run" && mkdir "$tmp/run"
  code=0
  (cd "$tmp/run" && ulimit -c unlimited && exec env "$@") >"$tmp/out" 2>"$tmp/err" || code=$?
  out=$(cat "$tmp/out") err=$(cat "$tmp/err")
  [ -z "$(ls "$tmp/run")" ] || fail "left files behind: $(ls "$tmp/run")"
}
usage='usage: gorvante-keldro [--help | --version]'

# The options; anything else, Qt's own options too, is refused with what was
# refused and the usage.
while IFS=';' read -r case args want_code want_out want_err; do
  # shellcheck disable=SC2086
  run QT_QPA_PLATFORM=offscreen "$game" $args
  [ "$code" = "$want_code" ] || fail "status $code, not $want_code"
  [ "$(head -n1 <<<"$out")" = "$want_out" ] || fail "stdout begins '$(head -n1 <<<"$out")', not '$want_out'"
  if [ -n "$want_err" ]; then want_err=$(printf '%s\n%s' "gorvante-keldro: $want_err" "$usage"); fi
  [ "$err" = "$want_err" ] || fail "stderr is '$err', not '$want_err'"
done <<EOF2
help;--help;0;$usage;
version;--version;0;gorvante-keldro 1.01;
unknown option;--fullscreen;2;;unknown argument '--fullscreen'
Qt's option;-platform offscreen;2;;unknown argument '-platform'
a file;GORVANTE.dat;2;;unknown argument 'GORVANTE.dat'
two options;--help --version;2;;one option at a time, not also '--version'
an option after a file;GORVANTE.dat --help;2;;unknown argument 'GORVANTE.dat'
EOF2

# A control character in a refused argument reaches the terminal only as text.
case="a control character"
run QT_QPA_PLATFORM=offscreen "$game" "$(printf 'x\033[2Jy')"
[ "$code" = 2 ] || fail "status $code, not 2"
[ "$(head -n1 <<<"$err")" = "gorvante-keldro: unknown argument 'x\x1b[2Jy'" ] || fail "stderr is '$err'"

# Nowhere to show a window: a display number nothing listens at, found free.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix; do n=$((n + 1)); done
while IFS='|' read -r case names; do
  # shellcheck disable=SC2086
  run -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY $names "$game"
  [ "$code" = 1 ] || fail "the game exited with $code, not 1"
  grep -q "^GORVANTE KELDRO needs a graphical session: .*DISPLAY" <<<"$err" || fail "the game said: $err"
  [ -z "$out" ] || fail "the game printed on stdout: $out"
  run -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY $names "$src/scripts/session.sh"
  [ "$code" = 1 ] || fail "session.sh exited with $code, not 1"
  grep -q "^GORVANTE KELDRO needs a graphical session: .*DISPLAY" <<<"$err" || fail "session.sh said: $err"
done <<EOF2
no display|
a dead local display|DISPLAY=:$n
a dead local display and screen|DISPLAY=unix:$n.0
a dead display over TCP|DISPLAY=127.0.0.1:$n
EOF2

# What the check lets through: a chosen platform, Wayland, a live X server.
Xvfb -displayfd 3 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
live=$(cat "$tmp/display")
while IFS='|' read -r case names; do
  # shellcheck disable=SC2086
  run -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY $names "$src/scripts/session.sh"
  [ "$code" = 0 ] || fail "session.sh refused with $code: $err"
done <<EOF2
a platform chosen|QT_QPA_PLATFORM=offscreen
Wayland|WAYLAND_DISPLAY=wayland-0
a live X server|DISPLAY=:$live
a live X server and screen|DISPLAY=:$live.0
EOF2

# A Wayland session without Qt's Wayland plugin (qt6-wayland is only recommended):
# the game plays on the X server when one accepts, else says what to install.
if ls /usr/lib/*/qt6/plugins/platforms/libqwayland* >/dev/null 2>&1; then
  echo "program_test: Qt's Wayland plugin is installed here: the cases without it are skipped"
else
  case="Wayland without its plugin and no X server"
  run -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY=wayland-gk-none "$game"
  [ "$code" = 1 ] || fail "the game exited with $code, not 1"
  grep -q "^GORVANTE KELDRO needs a graphical session: .*install the package qt6-wayland" <<<"$err" ||
    fail "the game said: $err"
  case="Wayland without its plugin and a live X server"
  rm -rf "$tmp/run" && mkdir "$tmp/run"
  # xkbcommon reads the X server's keymap strings past their end, as the other X tests allow.
  (cd "$tmp/run" && exec env -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-gk-none DISPLAY=":$live" SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" "$game") >"$tmp/out" 2>"$tmp/err" &
  played=$!
  shown=
  for _ in $(seq 100); do
    shown=$(DISPLAY=":$live" xdotool search --onlyvisible --pid "$played" 2>/dev/null || true)
    [ -n "$shown" ] || ! kill -0 "$played" 2>/dev/null && break
    sleep 0.1
  done
  [ -n "$shown" ] || fail "no window on the X server: $(cat "$tmp/err")"
  kill "$played" 2>/dev/null || true
  wait "$played" 2>/dev/null || true
  ! grep -i "plugin" "$tmp/err" || fail "Qt went looking for the missing plugin first"
fi

exit $status
