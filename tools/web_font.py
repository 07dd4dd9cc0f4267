#!/usr/bin/env python3
"""Cuts the browser build's font down to the characters the game can show.

The page preloads its font, so every glyph in it is download, and DejaVu Sans carries
thousands while the game shows a few dozen. Kept: printable ASCII and Latin-1 (what the
code formats, and what a player may type into a text field), and every character of every
string in the assets' JSON (the scenes, prefabs and data the texts come from). The build
fails, naming the character and the file it is in, when the font has no glyph for one.
src/web/CMakeLists.txt runs it into the build folder:
    tools/web_font.py SOURCE.ttf ASSETS_DIR OUT.ttf
Needs Debian's python3-fonttools (scripts/web-deps).
"""
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# What the code itself may put on screen, whatever the assets say.
ALWAYS = [chr(c) for c in range(0x20, 0x7F)] + [chr(c) for c in range(0xA0, 0x100)]


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings_in(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)


def shown_characters(assets):
    """Maps each character the game may show to where it comes from (a file, or the code)."""
    where = {c: "printable ASCII and Latin-1" for c in ALWAYS}
    for folder, _, names in sorted(os.walk(assets)):
        for name in sorted(names):
            if not name.endswith(".json"):
                continue
            path = os.path.join(folder, name)
            try:
                with open(path, encoding="utf-8") as f:
                    data = json.load(f)
            except (OSError, ValueError) as e:
                sys.exit(f"web_font: cannot read {path}: {e}")
            for text in strings_in(data):
                for c in text:
                    if c.isprintable():
                        where.setdefault(c, os.path.relpath(path, assets))
    return where


def missing(font_path, where):
    """The characters the font at font_path has no glyph for, with where each is needed."""
    cmap = TTFont(font_path).getBestCmap()
    return sorted((c, source) for c, source in where.items() if ord(c) not in cmap)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, assets, out = sys.argv[1:]
    where = shown_characters(assets)
    options = subset.Options()
    # stb_truetype bakes the outlines and reads nothing else: no hinting, no layout tables,
    # no names beyond the ones a font must have.
    options.hinting = False
    options.layout_features = []
    options.name_IDs = [1, 2]
    options.drop_tables += ["GDEF", "GPOS", "GSUB", "MATH", "FFTM"]
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in where])
    subsetter.subset(font)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    subset.save_font(font, out, options)
    # Checked on the written file, so a glyph the source font lacks or the cut lost shows here
    # rather than as a question mark on screen.
    gaps = missing(out, where)
    if gaps:
        os.remove(out)
        lines = "\n".join(f"  U+{ord(c):04X} {c!r} ({source_of})" for c, source_of in gaps)
        sys.exit(f"web_font: {source} has no glyph for:\n{lines}")


if __name__ == "__main__":
    main()
