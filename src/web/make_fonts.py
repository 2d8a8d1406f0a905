#!/usr/bin/python3
"""Makes the page's web fonts: each Debian font subset to the characters it
shows, renamed, as WOFF2.

make_fonts.py <out dir> <layout texts> <source files...>

The layout texts are face_texts' lines (a family on the page, a tab, a
caption). A face shows:
- latin: printable ASCII, all it has of the game's texts (Comic Neue: the
  captions and the numbers and words the rules write);
- layout: the captions the layout gives the widgets drawn in it, since no rule
  writes in them (RocknRoll One);
- everything: printable ASCII and every other character of the rules' and the
  layout's string literals and of the page's files (Noto Sans CJK JP: the
  labels in no face of their own, the score, the message boxes, the page)."""
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# family name on the page -> (Debian file, font number in a collection, licence, what it shows)
FONTS = {
    "GK Comic Neue": ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf", None,
                      "/usr/share/doc/fonts-comic-neue/copyright", "latin"),
    "GK Comic Neue Bold": ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", None, None, "latin"),
    "GK Comic Neue Bold Italic": ("/usr/share/fonts/opentype/comic-neue/ComicNeue-BoldItalic.otf", None, None,
                                  "latin"),
    "GK RocknRoll One": ("/usr/share/fonts/truetype/rocknroll/RocknRollOne-Regular.ttf", None,
                         "/usr/share/doc/fonts-rocknroll/copyright", "layout"),
    "GK Noto Sans JP": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK JP",
                        "/usr/share/doc/fonts-noto-cjk/copyright", "everything"),
}

# The features a browser applies to horizontal text by itself; the others
# (vertical forms, width variants, every alternate) only pull in glyphs the
# page never draws.
FEATURES = ["ccmp", "locl", "mark", "mkmk", "kern", "liga", "clig", "calt", "rlig", "rvrn", "rclt", "curs"]

ASCII = "".join(chr(c) for c in range(0x20, 0x7F))


def literals(text):
    """The string literals of a C++ source, comments left out."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif text[i] in "\"'":
            quote, j, chars = text[i], i + 1, []
            while j < n and text[j] != quote:
                chars.append(text[j + 1] if text[j] == "\\" else text[j])
                j += 2 if text[j] == "\\" else 1
            if quote == '"':
                out.append("".join(chars))
            i = j + 1
        else:
            i += 1
    return "".join(out)


def shown(kind, family, layout, sources):
    if kind == "latin":
        text = ASCII
    elif kind == "layout":
        text = "".join(caption for face, caption in layout if face == family)
    else:
        text = ASCII
        for source in sources:
            whole = Path(source).read_text(encoding="utf-8")
            text += literals(whole) if source.endswith(".cpp") else whole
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
    layout = [line.split("\t", 1) for line in Path(sys.argv[2]).read_text(encoding="utf-8").splitlines() if "\t" in line]
    sources = sys.argv[3:]
    for family, (path, member, licence, kind) in FONTS.items():
        chars = shown(kind, family, layout, sources)
        if not chars:
            raise SystemExit(f"{family} shows nothing: is face_texts' list empty?")
        options = subset.Options()
        options.flavor = "woff2"
        options.layout_features = FEATURES
        options.name_IDs = ["*"]
        options.notdef_outline = True
        # Plain outlines pack smaller in WOFF2 than shared subroutines.
        options.desubroutinize = True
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
