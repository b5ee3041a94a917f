#!/usr/bin/python3
"""Writes the colour emoji font cut down to the characters the game's content uses.

The browser build preloads its fonts into the page; the whole colour emoji font is about 11 MB,
the game draws a few dozen of its pictures (the atlas and the scenes name them as text).
  emoji_subset.py FONT ASSETS_DIR OUT
"""
import json
import pathlib
import sys

from fontTools import subset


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
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    font, assets, out = (pathlib.Path(a) for a in sys.argv[1:])
    options = subset.Options()
    options.layout_features = ["*"]  # keep the sequences (flags, skin tones) of the kept characters
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(used_characters(assets)))
    loaded = subset.load_font(str(font), options)
    subsetter.subset(loaded)
    out.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(loaded, str(out), options)
    return 0


if __name__ == "__main__":
    sys.exit(main())
