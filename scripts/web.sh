#!/usr/bin/env bash
# Builds the browser version into build-web/ (or $BUILD_WEB_DIR) with Debian's
# emscripten, runs the rules' tests under node and the page's in headless
# Chromium, and makes gorvante-keldro-<version>-web.zip there.
#   scripts/web.sh --serve    builds the page only, then serves it on 127.0.0.1
#                             on a free port and prints the address
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_WEB_DIR:-build-web}
serve=false
[ "${1:-}" = --serve ] && serve=true

cmake --preset web -B "$dir" >/dev/null
if $serve; then
  cmake --build "$dir" -j"$(nproc)" --target gorvante-keldro web-page
  exec node tests/web/serve.js "$(ls -d "$dir"/package/gorvante-keldro-*-web)" 0
fi
cmake --build "$dir" -j"$(nproc)"
# The counts and each skip with its reason, in the form the other test stages report them.
scripts/run_tests.sh --test-dir "$dir"
cmake --build "$dir" --target web-zip >/dev/null

# One static folder: the page, the game, its pictures, cues and fonts, each font's licence.
zip=$(ls "$dir"/gorvante-keldro-*-web.zip)
name=$(basename "$zip" .zip)
want="LICENSE.txt index.html storage.js game.js style.css sw.js manifest.webmanifest gorvante-keldro.js gorvante-keldro.wasm
assets/face.png assets/face64.png assets/hole.png assets/hole@2x.png assets/monster.png assets/monster@2x.png
assets/struck.png assets/struck@2x.png assets/title.png
icons/gorvante-keldro-32.png icons/gorvante-keldro-128.png icons/gorvante-keldro-256.png
wav/a.wav wav/b.wav wav/c.wav wav/d.wav
fonts/GKComicNeue.woff2 fonts/GKComicNeueBold.woff2 fonts/GKComicNeueBoldItalic.woff2 fonts/GKRocknRollOne.woff2
fonts/GKNotoSansJP.woff2 fonts/ComicNeue-LICENSE.txt fonts/RocknRollOne-LICENSE.txt fonts/NotoSansJP-LICENSE.txt"
want=$(for f in $want; do echo "$name/$f"; done | LC_ALL=C sort | tr '\n' ' ')
got=$(cmake -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort | tr '\n' ' ')
[ "$got" = "$want" ] || { echo "web: $zip holds: $got" >&2; exit 1; }
echo "web: $zip ($(stat -c %s "$zip") bytes)"
