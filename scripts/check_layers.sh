#!/usr/bin/env bash
# Holds every file of src/ to what its layer may include. A line a breach, and
# status 1 if there is any.
#   model/    the standard library only
#   game/     model/, records/ and its own
#   records/  its own, the standard library and the platform's file calls
#   paint/    model/ and its own
#   audio/    SDL, libpulse, the rules' service interfaces and its own
#   qt/       Qt, xcb, the rules, the model, the painter, the records, the pictures
#   win32/    Win32, the rules, the model, the painter, the records
#   web/      emscripten, the rules, the model, the painter, the records
#   app/      whatever it puts together (Qt and xcb too)
set -uo pipefail
cd "$(dirname "$0")/../src"
status=0
breach() { echo "$1: $2"; status=1; }

for file in $(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp'); do
    layer=${file%%/*}
    while IFS= read -r line; do
        include=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*/\1/' <<<"$line")
        name=${include:1:${#include}-2}
        case $include in
        \"*) # one of ours: allowed by folder
            folder=${name%%/*}
            [ "$folder" = "$name" ] && folder=$layer
            case $layer:$folder in
            model:model | game:game | game:model | game:records | records:records) ;;
            paint:paint | paint:model) ;;
            audio:audio | audio:game) ;;
            qt:qt | qt:game | qt:model | qt:paint | qt:records | qt:assets) ;;
            win32:win32 | win32:game | win32:model | win32:paint | win32:records) ;;
            web:web | web:game | web:model | web:paint | web:records) ;;
            app:*) ;;
            *) breach "$file" "$layer/ may not include $include" ;;
            esac
            ;;
        \<*) # a system header: the toolkits each stay in their own room
            case $name in
            Q* | qt*/*) [[ $layer == qt || $layer == app ]] || breach "$file" "Qt header $include outside qt/ and app/" ;;
            emscripten.h | emscripten/*) [[ $layer == web ]] || breach "$file" "emscripten header $include outside web/" ;;
            SDL* | SDL2/*) [[ $layer == audio ]] || breach "$file" "SDL header $include outside audio/" ;;
            pulse/*) [[ $layer == audio ]] || breach "$file" "libpulse header $include outside audio/" ;;
            xcb/*) [[ $layer == qt || $layer == app ]] || breach "$file" "xcb header $include outside qt/ and app/" ;;
            windows.h | winuser.h | commctrl.h | mmsystem.h | shellscalingapi.h | gdiplus.h)
                [[ $layer == win32 || $layer == app || ($layer == records && $name == windows.h) ]] ||
                    breach "$file" "Win32 header $include outside win32/" ;;
            esac
            ;;
        esac
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
done
exit $status
