#!/usr/bin/env bash
# Installs the Debian packages missing for one set: `game` (build and play,
# the default) or `test` (the game's and everything the tests and tools need).
# The test set also makes the locales the error-text tests switch to. Not
# root and no sudo: prints the command to run as root and fails.
set -euo pipefail
game=(
  build-essential cmake pkg-config
  # libsdl2-dev brings libpulse-dev too, whose headers the player builds with.
  qt6-base-dev libgl-dev libxcb1-dev libfontconfig-dev libsdl2-dev
  # Cuts the user-interface face down to the game's texts at build time (src/app/ui_face.py).
  python3-fonttools
  fonts-comic-neue fonts-ipafont-gothic fonts-rocknroll fonts-noto-cjk
)
test=(
  "${game[@]}"
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core icewm
  # A second window manager for the desktop tests: one that reads transient-for strictly.
  metacity
  # A dark desktop theme for Qt, and the screen readers' bus and its Python client.
  qt6-gtk-platformtheme at-spi2-core python3-pyatspi
  # The cue tests and benchmarks: a real sound server, and window timing from X damage events
  # and the END click sent through XTest.
  libxdamage-dev libxtst-dev pulseaudio pulseaudio-utils libpulse-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  # The Windows build and its tests: the cross toolchain, and Wine to run them.
  mingw-w64 wine64 wine
  # The browser build and its tests: the compiler, node, headless Chromium, the font subsetter.
  emscripten nodejs chromium python3-fonttools python3-brotli
  desktop-file-utils appstream file dpkg-dev lintian
  locales libc-l10n
)
# The error-text tests switch to locales whose encoding is not UTF-8, and to
# their UTF-8 twins for the expected text.
test_locales=(ja_JP.EUC-JP ja_JP.UTF-8 tr_TR.ISO-8859-9 tr_TR.UTF-8)
set=${1:-game}
case $set in
game) packages=("${game[@]}") locales=() ;;
test) packages=("${test[@]}") locales=("${test_locales[@]}") ;;
*) echo "usage: scripts/deps.sh [game | test]" >&2; exit 2 ;;
esac

# The root command for a step: none when root, sudo when there is one; else
# the step is printed for root to run, and the script fails.
root_for() {  # <the step as one line>
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null; then
    as_root=(sudo)
  else
    echo "deps: you are not root and sudo is not installed; as root, run:" >&2
    echo "  $1" >&2
    [ ${#locales[@]} -eq 0 ] || echo "then $0 ${set} again, which makes the test locales" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  install="apt-get install -y --no-install-recommends ${missing[*]}"
  root_for "apt-get update && $install"
  echo "deps: installing ${missing[*]}"
  if ! "${as_root[@]}" apt-get update || ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive $install; then
    echo "deps: the install failed; as root, run:" >&2
    echo "  apt-get update && $install" >&2
    exit 1
  fi
fi

absent=()
for name in "${locales[@]}"; do
  normal=$(echo "${name#*.}" | tr -d -- - | tr '[:upper:]' '[:lower:]')
  locale -a | grep -ix "${name%.*}.$normal" >/dev/null || absent+=("$name")
done
[ ${#absent[@]} -gt 0 ] || exit 0
locales=()
root_for "$(for name in "${absent[@]}"; do printf 'localedef -i %s -f %s %s; ' "${name%.*}" "${name#*.}" "$name"; done)"
for name in "${absent[@]}"; do "${as_root[@]}" localedef -i "${name%.*}" -f "${name#*.}" "$name"; done
