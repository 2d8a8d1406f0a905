#!/usr/bin/env bash
# scripts/deps.sh against stand-ins for dpkg-query, id, sudo and apt-get: it
# installs only what is missing, with sudo when not root, makes the test
# locales, and without root or sudo prints the one command to run as root and
# fails with status 1.
# Usage: deps_test.sh <source dir>
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() { echo "FAIL ($case): $*" >&2; status=1; }

# A PATH of its own: the few real tools the script needs, and the stand-ins.
bin=$tmp/bin
mkdir "$bin"
for tool in bash env grep cat tr; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
stand_in() {  # <name> <body>
  printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$bin/$1"
  chmod +x "$bin/$1"
}
# "installed" lists the packages dpkg-query knows (* for all), "locales" the
# locales there are; the others record their calls.
stand_in dpkg-query 'grep -qx -e "${!#}" -e "\*" "$FAKE/installed" && printf "install ok installed"'
stand_in locale 'cat "$FAKE/locales"'
stand_in localedef 'echo "localedef $*" >>"$FAKE/calls"'
stand_in id 'echo "$FAKE_UID"'
stand_in apt-get 'echo "apt-get $*" >>"$FAKE/calls"; exit "${FAKE_APT_STATUS:-0}"'
sudo_body='echo "sudo $1" >>"$FAKE/calls"; exec "$@"'

# case; set; uid; sudo installed; installed packages; locales; apt status;
# expected status; the calls made, as a pattern; what stderr holds
while IFS=';' read -r case set uid with_sudo installed locales apt want_status want_calls want_err; do
  rm -f "$bin/sudo" "$tmp/calls"
  [ "$with_sudo" = no ] || stand_in sudo "$sudo_body"
  tr ' ' '\n' <<<"$installed" >"$tmp/installed"
  tr ' ' '\n' <<<"$locales" >"$tmp/locales"
  touch "$tmp/calls"
  code=0
  env -i PATH="$bin" FAKE="$tmp" FAKE_UID="$uid" FAKE_APT_STATUS="$apt" \
    "$bin/bash" "$src/scripts/deps.sh" $set >"$tmp/out" 2>"$tmp/err" || code=$?
  [ "$code" = "$want_status" ] || fail "status $code, not $want_status; stderr: $(cat "$tmp/err")"
  calls=$(tr '\n' '|' <"$tmp/calls")
  # shellcheck disable=SC2053
  [[ $calls == $want_calls ]] || fail "ran '$calls', not '$want_calls'"
  [ -z "$want_err" ] || grep -qF -- "$want_err" "$tmp/err" || fail "stderr lacks '$want_err': $(cat "$tmp/err")"
  ! grep -q 'command not found' "$tmp/err" || fail "a command was missing: $(cat "$tmp/err")"
done <<'EOF2'
all there;game;1000;no;build-essential cmake pkg-config qt6-base-dev libgl-dev libxcb1-dev libfontconfig-dev libsdl2-dev python3-fonttools fonts-comic-neue fonts-ipafont-gothic fonts-rocknroll fonts-noto-cjk;;0;0;;
the game set as root;game;0;no;cmake;;0;0;apt-get update|apt-get install -y --no-install-recommends build-essential pkg-config qt6-base-dev *fonts-noto-cjk|;
the game set without the tools or locales;game;0;no;;;0;0;apt-get update|apt-get install -y --no-install-recommends build-essential *fonts-noto-cjk|;
the test set adds the tools;test;0;no;;ja_JP.eucjp ja_JP.utf8 tr_TR.iso88599 tr_TR.utf8;0;0;apt-get update|apt-get install *fonts-noto-cjk googletest *lintian locales libc-l10n|;
the test set makes the locales;test;0;no;*;ja_JP.utf8 C.utf8;0;0;localedef -i ja_JP -f EUC-JP ja_JP.EUC-JP|localedef -i tr_TR -f ISO-8859-9 tr_TR.ISO-8859-9|localedef -i tr_TR -f UTF-8 tr_TR.UTF-8|;
the test set complete;test;1000;no;*;ja_JP.eucjp ja_JP.utf8 tr_TR.iso88599 tr_TR.utf8;0;0;;
with sudo;game;1000;yes;;;0;0;sudo apt-get|apt-get update|sudo env|apt-get install *|;
no root and no sudo;game;1000;no;cmake;;0;1;;  apt-get update && apt-get install -y --no-install-recommends build-essential pkg-config qt6-base-dev
locales, no root and no sudo;test;1000;no;*;;0;1;;  localedef -i ja_JP -f EUC-JP ja_JP.EUC-JP; localedef -i ja_JP -f UTF-8 ja_JP.UTF-8;
the install fails;game;0;no;;;100;1;apt-get update|;as root, run:
EOF2
exit $status
