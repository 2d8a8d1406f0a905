#!/usr/bin/python3
"""Makes the page's web fonts: each Debian font subset to the characters the
game can show (every character in the rules' and the layout's sources, and
printable ASCII), renamed, as WOFF2.

make_fonts.py <out dir> <source files...>"""
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# family name on the page -> (Debian file, font number in a collection, licence)
FONTS = {
    "GK Comic Neue": ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf", None,
                      "/usr/share/doc/fonts-comic-neue/copyright"),
    "GK Comic Neue Bold": ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", None, None),
    "GK Comic Neue Bold Italic": ("/usr/share/fonts/opentype/comic-neue/ComicNeue-BoldItalic.otf", None, None),
    "GK RocknRoll One": ("/usr/share/fonts/truetype/rocknroll/RocknRollOne-Regular.ttf", None,
                         "/usr/share/doc/fonts-rocknroll/copyright"),
    "GK Noto Sans JP": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK JP",
                        "/usr/share/doc/fonts-noto-cjk/copyright"),
}


def characters(sources):
    text = "".join(chr(c) for c in range(0x20, 0x7F))
    for source in sources:
        text += Path(source).read_text(encoding="utf-8")
    return sorted({c for c in text if c.isprintable() and c != "\ufeff"})


def load(path, member):
    if member is None:
        return TTFont(path)
    for font in TTCollection(path).fonts:
        if font["name"].getDebugName(1) == member:
            return font
    raise SystemExit(f"{member} is not in {path}")


def rename(font, family):
    # A subset is not the original font: it carries a name of its own.
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = family
        elif record.nameID == 6:
            record.string = family.replace(" ", "")


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    chars = characters(sys.argv[2:])
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    for family, (path, member, licence) in FONTS.items():
        font = load(path, member)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=[ord(c) for c in chars])
        subsetter.subset(font)
        rename(font, family)
        font.flavor = "woff2"
        font.save(out / (family.replace(" ", "") + ".woff2"))
        if licence:
            stem = family.replace("GK ", "").replace(" ", "")
            (out / f"{stem}-LICENSE.txt").write_text(Path(licence).read_text(encoding="utf-8"), encoding="utf-8")


main()
