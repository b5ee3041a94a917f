#!/usr/bin/python3
"""Writes a font cut down to the characters the game's content uses.

The browser build preloads its fonts into the page: the whole colour emoji font is about 11 MB,
of which the game draws a few dozen pictures (the atlas and the scenes name them as text); the
text faces keep, besides the content's characters, every Latin letter, digit and punctuation mark
(--text), so numbers and names the game writes at run time still have their glyphs.
  font_subset.py [--text] FONT ASSETS_DIR OUT
"""
import json
import pathlib
import sys

from fontTools import subset

# Latin letters with their accents, digits, punctuation, currency signs: what run-time text may hold.
TEXT_RANGES = [(0x20, 0x24F), (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2190, 0x21FF)]


def used_characters(assets: pathlib.Path) -> set[int]:
    """Every character above ASCII in the strings of the content files."""
    found: set[int] = set()

    def walk(value):
        if isinstance(value, str):
            found.update(ord(c) for c in value if ord(c) > 0x7F)
        elif isinstance(value, dict):
            for key, item in value.items():
                walk(key)
                walk(item)
        elif isinstance(value, list):
            for item in value:
                walk(item)

    for path in sorted(assets.rglob("*.json")):
        walk(json.loads(path.read_text(encoding="utf-8")))
    return found


def main() -> int:
    words = sys.argv[1:]
    text = bool(words) and words[0] == "--text"
    if text:
        words = words[1:]
    if len(words) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    font, assets, out = (pathlib.Path(a) for a in words)
    wanted = used_characters(assets)
    if text:
        for low, high in TEXT_RANGES:
            wanted.update(range(low, high + 1))
    options = subset.Options()
    options.layout_features = ["*"]  # keep the sequences (flags, skin tones) of the kept characters
    options.notdef_outline = True
    options.hinting = text  # the text faces keep their hinting for small sizes
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted))
    loaded = subset.load_font(str(font), options)
    subsetter.subset(loaded)
    out.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(loaded, str(out), options)
    return 0


if __name__ == "__main__":
    sys.exit(main())
