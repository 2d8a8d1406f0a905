#!/usr/bin/env python3
"""ui_face.py <Noto Sans CJK collection> <output> <source>...

Makes the program's user-interface face: Noto Sans CJK JP cut down to the printable ASCII
and the other characters written in the given sources (the windows', the menu's and the
message boxes' texts). Loaded, the whole face costs the title screen some 3 MB (its pages,
and FreeType's tables for 65,535 glyphs); this one a few tens of kilobytes, and Qt still
falls back to the whole face for any other character. Renamed, as the face's licence asks
of a modified version; its outlines and metrics are the whole face's, so text looks the same.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

FAMILY = "Noto Sans CJK JP"
NAME, POSTSCRIPT = "GORVANTE KELDRO UI", "GorvanteKeldroUI-Regular"


def main(collection, out, *sources):
    text = {chr(c) for c in range(0x20, 0x7F)}
    for path in sources:
        with open(path, encoding="utf-8") as f:
            text.update(c for c in f.read() if ord(c) > 0x7F and c.isprintable())
    # The build's output must not change with the day it was made.
    faces = TTCollection(collection, recalcTimestamp=False).fonts
    font = next(f for f in faces if f["name"].getDebugName(1) == FAMILY)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(text)))
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = NAME
        elif record.nameID in (3, 6):
            record.string = POSTSCRIPT
    font.save(out)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
