#!/usr/bin/env bash
# Cross-compiles the Windows program and the rules' tests with the windows
# preset into build-win/ (or $BUILD_WIN_DIR), runs the tests and the smoke test of the real program under
# Wine, and makes gorvante-keldro-<version>-win64.zip there.
set -euo pipefail
cd "$(dirname "$0")/.."
# The windows preset: build-win/, or $BUILD_WIN_DIR.
dir=${BUILD_WIN_DIR:-build-win}
cmake --preset windows -B "$dir" >/dev/null
cmake --build "$dir" -j"$(nproc)"
# The counts and each skip with its reason, in the form the other test stages report them.
scripts/run_tests.sh --test-dir "$dir"
cmake --build "$dir" --target package-zip >/dev/null

# One program and nothing it needs beside it but the system's own DLLs.
zip=$(ls "$dir"/gorvante-keldro-*-win64.zip)
name=$(basename "$zip" .zip)
want="$name/LICENSE.txt $name/README.txt $name/fonts/RocknRollOne-LICENSE.txt $name/fonts/RocknRollOne-Regular.ttf
$name/gorvante-keldro.exe $name/wav/a.wav $name/wav/b.wav $name/wav/c.wav $name/wav/d.wav"
got=$(cmake -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort | tr '\n' ' ')
[ "$got" = "$(echo $want | tr ' ' '\n' | LC_ALL=C sort | tr '\n' ' ')" ] || { echo "windows: $zip holds: $got" >&2; exit 1; }
dlls=$(x86_64-w64-mingw32-objdump -p "$dir/gorvante-keldro.exe" | sed -n 's/.*DLL Name: //p' | LC_ALL=C sort | tr '\n' ' ')
[ "$dlls" = "GDI32.dll KERNEL32.dll USER32.dll msvcrt.dll " ] || {
  echo "windows: the program needs $dlls" >&2
  exit 1
}
# The numeric version in the file's properties reads the version's decimals
# one by one: 1.01 is 1.0.1.0.
version=${name#gorvante-keldro-} version=${version%-win64}
decimals=${version#*.}
want_quad=${version%%.*}.${decimals:0:1}.${decimals:1:1}.0
[ ${#decimals} -eq 2 ] || want_quad=${version%%.*}.$((10#$decimals)).0.0
exe=$dir/gorvante-keldro.exe
fixed=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$exe" | head -n 1 | cut -d: -f1)
read -r minor major fourth third < <(od -An -tu2 -j$((fixed + 8)) -N8 "$exe")
[ "$major.$minor.$third.$fourth" = "$want_quad" ] || {
  echo "windows: the program's numeric version is $major.$minor.$third.$fourth, not $want_quad" >&2
  exit 1
}
echo "windows: $zip ($(stat -c %s "$zip") bytes)"
