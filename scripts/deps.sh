#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need, and only those missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev libsdl2-dev
  fonts-comic-neue fonts-ipafont-gothic fonts-rocknroll fonts-noto-cjk
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils
  clang libclang-rt-14-dev
  desktop-file-utils appstream file dpkg-dev
  locales libc-l10n
  # The Windows build and its tests: the cross toolchain, and Wine to run them.
  mingw-w64 wine64 wine
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# The error-text tests switch to locales whose encoding is not UTF-8, and to
# their UTF-8 twins for the expected text.
for name in ja_JP.EUC-JP ja_JP.UTF-8 tr_TR.ISO-8859-9 tr_TR.UTF-8; do
  normal=$(echo "${name#*.}" | tr -d -- - | tr '[:upper:]' '[:lower:]')
  locale -a | grep -ix "${name%.*}.$normal" >/dev/null && continue
  $sudo localedef -i "${name%.*}" -f "${name#*.}" "$name"
done
