#!/usr/bin/env bash
# Succeeds when a window can be shown: QT_QPA_PLATFORM chosen (offscreen,
# wayland, xcb...), WAYLAND_DISPLAY set, or an X server listening at DISPLAY.
# Otherwise says why and fails. Needs nothing beyond bash; the game checks
# again itself, with a real X connection.
set -euo pipefail
[ -n "${QT_QPA_PLATFORM:-}" ] && exit 0
[ -n "${WAYLAND_DISPLAY:-}" ] && exit 0

refuse() {
  echo "GORVANTE KELDRO needs a graphical session: $*." >&2
  echo "Start it from a desktop, or over ssh -X, or under Xvfb." >&2
  exit 1
}
display=${DISPLAY:-}
[ -n "$display" ] || refuse "neither DISPLAY nor WAYLAND_DISPLAY is set"

# [host]:number[.screen]; no host (or unix) means the local socket.
host=${display%:*}
number=${display##*:}
number=${number%%.*}
case $number in '' | *[!0-9]*) refuse "DISPLAY=$display is not a display name" ;; esac
if [ -z "$host" ] || [ "$host" = unix ]; then
  # A listening server's socket shows in /proc/net/unix (as a path, or
  # abstract with @); a socket file shared into a container may not.
  socket=/tmp/.X11-unix/X$number
  grep -qE " @?$socket\$" /proc/net/unix 2>/dev/null || [ -S "$socket" ] ||
    refuse "no X server listens at DISPLAY=$display"
else
  timeout 2 bash -c "exec 3<>/dev/tcp/$host/$((6000 + number))" 2>/dev/null ||
    refuse "no X server answers at DISPLAY=$display"
fi
