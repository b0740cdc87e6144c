#!/usr/bin/env python3
"""Writes the game's two fonts, assets/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf, cut down to the
characters its texts and its players' names use, from Debian's DejaVu Sans (fonts-dejavu-core).
A whole DejaVu face is about 0.7 MB and covers scripts the game never shows; the browser build
downloads every byte of it.

Kept: Latin with Latin-1 and Latin Extended-A and -B (names such as "Zoë", "Łukasz" or "Dvořák"),
the IPA and spacing-modifier letters those names' accents are drawn from, Greek and Cyrillic
(names too), general punctuation, currency signs, letter-like symbols and arrows, and whatever the
game's own texts under assets/ hold besides. A name's other characters are drawn as the font's
missing-glyph box.

Needs fontTools: `apt-get install python3-fonttools fonts-dejavu-core`, then run this with the
Python that package installs into (/usr/bin/python3)."""
import json
import pathlib
import sys

from fontTools import subset

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = pathlib.Path("/usr/share/fonts/truetype/dejavu")
FACES = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")

RANGES = (
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x024F),  # Latin-1, Latin Extended-A and -B
    (0x0250, 0x02FF),  # IPA extensions, spacing modifier letters
    (0x0300, 0x036F),  # combining accents, for names typed in decomposed form
    (0x0370, 0x03FF),  # Greek
    (0x0400, 0x04FF),  # Cyrillic
    (0x1E00, 0x1EFF),  # Latin Extended Additional (Vietnamese, Welsh)
    (0x2000, 0x206F),  # general punctuation: dashes, quotes, ellipsis, bullet
    (0x20A0, 0x20BF),  # currency
    (0x2100, 0x214F),  # letter-like symbols
    (0x2190, 0x21FF),  # arrows
    (0x25A0, 0x25FF),  # geometric shapes
    (0xFFFD, 0xFFFD),  # the replacement character, for broken UTF-8 in a name
)


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_in(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)


def characters_in_assets():
    """The texts' characters as the game reads them: JSON's escapes ("\\u2605") decoded."""
    found = set()
    for path in (ROOT / "assets").rglob("*.json"):
        for text in strings_in(json.loads(path.read_text(encoding="utf-8"))):
            found.update(ord(c) for c in text if ord(c) > 0x7E)
    return found


def main():
    wanted = set(characters_in_assets())
    for first, last in RANGES:
        wanted.update(range(first, last + 1))
    options = subset.Options()
    options.layout_features = ["*"]  # kerning and ligatures, as in the whole face
    options.name_IDs = ["*"]  # the copyright and licence lines stay in the file
    options.notdef_outline = True  # a missing character shows as a box, not as nothing
    options.glyph_names = False
    # The hints stay: FreeType draws the small sizes with them, so the text looks as before.
    for face in FACES:
        font = subset.load_font(str(SOURCE / face), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(wanted))
        subsetter.subset(font)
        out = ROOT / "assets" / "fonts" / face
        subset.save_font(font, str(out), options)
        print(f"{out.relative_to(ROOT)}: {out.stat().st_size} bytes", file=sys.stderr)


if __name__ == "__main__":
    main()
