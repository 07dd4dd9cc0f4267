#!/usr/bin/env python3
"""Draws the game's icon, a glowing drawn glyph: the web page's home-screen icons and favicon
into web/, and the desktop menu's icons at the usual hicolor sizes into packaging/icons/.

Standard library only, sharing make_icons.py's PNG writer. Run it from anywhere after
changing the drawing; the files it writes are committed.
"""
import math
import os
import struct
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in tools/ by the import below
import generated  # noqa: E402
from make_icons import png_bytes  # noqa: E402

ROOT = generated.REPO  # main() moves it to --out

# The page's own background, a violet glow as the magic materials have, and the red of the
# ink trail a finger leaves.
EDGE = (16, 20, 28)
GLOW_CENTRE = (52, 30, 78)
INK = (255, 70, 60)
CORE = (255, 235, 215)

# One stroke, as a finger would draw it, in units of the icon's half width around its centre
# (y downwards). It stays inside the middle 80 % circle, so the icon survives a launcher's
# round or squircle mask.
GLYPH = [(-0.42, -0.30), (0.18, -0.42), (-0.20, 0.02), (0.36, -0.04), (-0.10, 0.44)]


def segment_distance(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def glyph_distance(x, y):
    return min(segment_distance(x, y, GLYPH[i], GLYPH[i + 1]) for i in range(len(GLYPH) - 1))


def mix(a, b, t):
    return tuple(round(p + (q - p) * t) for p, q in zip(a, b))


def pixel(x, y, half_width, pixel_size):
    """The colour at icon units (x, y): background glow, then the ink's halo, then its core."""
    colour = mix(GLOW_CENTRE, EDGE, min(1.0, math.hypot(x, y) / 1.3))
    d = glyph_distance(x, y)
    colour = mix(colour, INK, 0.85 * math.exp(-((d / (half_width * 2.6)) ** 2)))
    # The core's edge is shaded over one pixel, so small sizes stay smooth.
    cover = max(0.0, min(1.0, (half_width - d) / pixel_size + 0.5))
    return mix(colour, CORE, cover)


def draw(size):
    pixel_size = 2.0 / size
    # Small icons get a thicker stroke, or the glyph thins to nothing at 16 px.
    half_width = max(0.055, 1.3 * pixel_size)
    px = []
    for row in range(size):
        for col in range(size):
            x, y = (col + 0.5) * pixel_size - 1.0, (row + 0.5) * pixel_size - 1.0
            px.extend(pixel(x, y, half_width, pixel_size) + (255,))
    return png_bytes(px, size, size)


def ico_bytes(images):
    """An ICO holding PNG images, the form every current browser reads: {size: png}."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images.items():
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    return header + entries + data


def write(path, data):
    os.makedirs(os.path.dirname(os.path.join(ROOT, path)), exist_ok=True)
    with open(os.path.join(ROOT, path), "wb") as f:
        f.write(data)


def main():
    global ROOT
    ROOT = generated.output_root(__doc__.splitlines()[0])
    drawn = {size: draw(size) for size in (16, 32, 48, 64, 128, 192, 256, 512)}
    for size in (192, 512):
        write(f"web/icon-{size}.png", drawn[size])
    write("web/favicon.ico", ico_bytes({size: drawn[size] for size in (16, 32)}))
    # cmake/install.cmake installs each as icons/hicolor/<size>x<size>/apps/spellstride.png.
    for size in (16, 32, 48, 64, 128, 256, 512):
        write(f"packaging/icons/{size}.png", drawn[size])


if __name__ == "__main__":
    main()
