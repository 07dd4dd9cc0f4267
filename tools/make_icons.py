#!/usr/bin/env python3
"""Draws the icon sprites into assets/Textures/: each spell's icon shows the glyph to draw for it,
traced from the shipped templates (assets/Resources/GesturesData.json) over the element's symbol,
the casting hand, and the hint trace's dot.

The glyph is the first raw template of the spell's name, as the drawing surface recorded it, so
an icon cannot show another shape than the recogniser expects: a dot marks where the stroke
starts and an arrow which way it runs. Run it from anywhere after the templates or a shape
change; the PNGs it writes are committed. Standard library only (zlib + struct).
"""
import json
import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # no __pycache__ left in tools/ by the import below
import generated  # noqa: E402

SIZE = 256          # pixels of an icon side; the counter-spell icon shows at about 260 px
SUPER = 3           # samples per pixel side, averaged down for smooth edges
UNIT = SIZE / 64.0  # the symbols are laid out on a 64-unit grid
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "Textures")  # main() moves it under --out
TEMPLATES = os.path.join(HERE, "..", "assets", "Resources", "GesturesData.json")

ELEMENT_COLOUR = {"FIRE": (255, 120, 40), "ICE": (110, 205, 255), "THUNDER": (255, 220, 50),
                  "MAGIC": (205, 130, 255)}
SPELL_ELEMENT = {"Fireball": "FIRE", "Frost": "ICE", "Lightning": "THUNDER", "Arcane": "MAGIC", "Shield": "MAGIC"}
OUTLINE = (15, 12, 30)


def png_bytes(pixels, width, height):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


class Canvas:
    """Premultiplied RGBA samples at SUPER times the icon's resolution, y growing downwards as PNG
    rows do. Shapes take coordinates in icon pixels and are tested per sample centre inside their
    bounding box only; each paints over what is below with its colour's alpha times `opacity`."""

    def __init__(self, size=SIZE):
        self.size = size
        self.n = size * SUPER
        self.px = [0.0] * (self.n * self.n * 4)
        self.opacity = 1.0

    def fill(self, inside, box, rgba):
        x0, y0, x1, y1 = box
        a = rgba[3] / 255.0 * self.opacity if len(rgba) > 3 else self.opacity
        r, g, b = (rgba[0] / 255.0 * a, rgba[1] / 255.0 * a, rgba[2] / 255.0 * a)
        s = 1.0 / SUPER
        for sy in range(max(0, int(y0 * SUPER)), min(self.n, int(math.ceil(y1 * SUPER)) + 1)):
            y = (sy + 0.5) * s
            row = sy * self.n
            for sx in range(max(0, int(x0 * SUPER)), min(self.n, int(math.ceil(x1 * SUPER)) + 1)):
                if inside((sx + 0.5) * s, y):
                    i = (row + sx) * 4
                    keep = 1.0 - a
                    p = self.px
                    p[i] = r + p[i] * keep
                    p[i + 1] = g + p[i + 1] * keep
                    p[i + 2] = b + p[i + 2] * keep
                    p[i + 3] = a + p[i + 3] * keep

    def circle(self, cx, cy, r, rgba):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r, cy - r, cx + r, cy + r), rgba)

    def ring(self, cx, cy, r0, r1, rgba):
        self.fill(lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1,
                  (cx - r1, cy - r1, cx + r1, cy + r1), rgba)

    def polygon(self, pts, rgba):
        def inside(x, y):
            hit = False
            j = len(pts) - 1
            for i, (xi, yi) in enumerate(pts):
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.fill(inside, (min(xs), min(ys), max(xs), max(ys)), rgba)

    def line(self, x0, y0, x1, y1, width, rgba):
        self.polyline([(x0, y0), (x1, y1)], width, rgba)

    def polyline(self, pts, width, rgba):
        """One stroke with round joins and ends, painted once even where it crosses itself."""
        h = width / 2
        segs = [(a, b) for a, b in zip(pts, pts[1:])] or [(pts[0], pts[0])]

        def near(x, y, seg):
            (ax, ay), (bx, by) = seg
            dx, dy = bx - ax, by - ay
            d2 = dx * dx + dy * dy
            t = 0.0 if d2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / d2))
            return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= h * h

        # Bucket the segments by rows of samples so each sample tests only the nearby ones.
        cell = max(4.0, width)
        buckets = {}
        for seg in segs:
            (ax, ay), (bx, by) = seg
            for gy in range(int((min(ay, by) - h) // cell), int((max(ay, by) + h) // cell) + 1):
                for gx in range(int((min(ax, bx) - h) // cell), int((max(ax, bx) + h) // cell) + 1):
                    buckets.setdefault((gx, gy), []).append(seg)

        def inside(x, y):
            return any(near(x, y, seg) for seg in buckets.get((int(x // cell), int(y // cell)), ()))
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.fill(inside, (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h), rgba)

    def pixels(self):
        """8-bit straight RGBA, each pixel the average of its samples."""
        out = bytearray(self.size * self.size * 4)
        k = 1.0 / (SUPER * SUPER)
        for y in range(self.size):
            for x in range(self.size):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(y * SUPER, (y + 1) * SUPER):
                    base = (sy * self.n + x * SUPER) * 4
                    for c in range(4):
                        acc[c] += sum(self.px[base + c:base + SUPER * 4:4])
                a = acc[3] * k
                o = (y * self.size + x) * 4
                if a > 0:
                    for c in range(3):
                        out[o + c] = min(255, round(acc[c] * k / a * 255))
                out[o + 3] = min(255, round(a * 255))
        return out

    def save(self, name):
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(png_bytes(self.pixels(), self.size, self.size))


def grid(pts):
    """Symbol coordinates on the 64-unit grid to icon pixels."""
    return [(x * UNIT, y * UNIT) for x, y in pts]


# ---- the element symbols, drawn behind the glyph (64-unit grid) ----

def fireball(c):
    c.polygon(grid([(32, 4), (46, 26), (50, 42), (32, 60), (14, 42), (18, 26)]), (230, 60, 20))
    c.polygon(grid([(32, 20), (40, 36), (40, 46), (32, 54), (24, 46), (24, 36)]), (255, 170, 30))
    c.circle(32 * UNIT, 46 * UNIT, 5 * UNIT, (255, 240, 150))


def frost(c):
    for k in range(3):
        a = math.pi / 3 * k
        dx, dy = math.cos(a) * 26, math.sin(a) * 26
        c.line((32 - dx) * UNIT, (32 - dy) * UNIT, (32 + dx) * UNIT, (32 + dy) * UNIT, 5 * UNIT, (120, 200, 255))
        for s in (-1, 1):
            bx, by = 32 + s * dx * 0.6, 32 + s * dy * 0.6
            for t in (-1, 1):
                b = a + t * math.pi / 4
                tip = (bx + s * math.cos(b) * 9, by + s * math.sin(b) * 9)
                c.line(bx * UNIT, by * UNIT, tip[0] * UNIT, tip[1] * UNIT, 3 * UNIT, (200, 235, 255))
    c.circle(32 * UNIT, 32 * UNIT, 5 * UNIT, (235, 250, 255))


def lightning(c):
    c.polygon(grid([(38, 2), (14, 36), (30, 36), (24, 62), (50, 24), (34, 24), (44, 2)]), (255, 215, 40))
    c.polygon(grid([(37, 8), (22, 32), (33, 32), (30, 48), (42, 28), (30, 28)]), (255, 250, 190))


def star_points(cy, outer, inner):
    """A five-pointed star on the 64-unit grid, its top point up, centred at (32, cy)."""
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = outer if k % 2 == 0 else inner
        pts.append((32 + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def arcane(c):
    pts = star_points(33, 28, 12)
    c.ring(32 * UNIT, 33 * UNIT, 26 * UNIT, 30 * UNIT, (150, 70, 220))
    c.polygon(grid(pts), (190, 110, 255))
    c.circle(32 * UNIT, 33 * UNIT, 6 * UNIT, (245, 220, 255))


def shield(c):
    c.polygon(grid([(32, 4), (56, 12), (54, 36), (32, 60), (10, 36), (8, 12)]), (60, 170, 190))
    c.polygon(grid([(32, 10), (50, 16), (48, 35), (32, 53), (16, 35), (14, 16)]), (140, 235, 245))
    c.line(32 * UNIT, 14 * UNIT, 32 * UNIT, 48 * UNIT, 4 * UNIT, (60, 170, 190))


def hand(c):
    skin = (250, 210, 170)
    c.circle(32 * UNIT, 42 * UNIT, 15 * UNIT, skin)
    for x, top in [(20, 16), (28, 8), (36, 8), (44, 14)]:
        c.line(x * UNIT, top * UNIT, x * UNIT, 40 * UNIT, 8 * UNIT, skin)
    c.line(14 * UNIT, 38 * UNIT, 6 * UNIT, 28 * UNIT, 8 * UNIT, skin)


def dot(c):
    """The hint trace's glow: white, fading out from a solid core."""
    for k in range(12, 0, -1):
        c.circle(SIZE / 2, SIZE / 2, SIZE / 2 * k / 12, (255, 255, 255, 60 if k > 5 else 255))


def star(c):
    """The win panel's star: white, so the panel tints it earned or missed."""
    c.polygon(grid(star_points(34, 30, 12)), (255, 255, 255))


SYMBOLS = {"Fireball": fireball, "Frost": frost, "Lightning": lightning, "Arcane": arcane, "Shield": shield}


# ---- the glyph ----

def first_templates():
    """Each name's first raw template: its points in canvas pixels (y up), in drawing order."""
    with open(TEMPLATES) as f:
        raw = json.load(f)["fields"]["RawTemplates"]
    firsts = {}
    for t in raw:
        firsts.setdefault(t["Name"], [tuple(p["Point"]) for p in t["Points"]])
    return firsts


def without_repeats(pts):
    """The surface records one point per frame, so a still finger repeats one point."""
    out = [pts[0]]
    for p in pts[1:]:
        if p != out[-1]:
            out.append(p)
    return out


def fit(pts, box):
    """Scales the stroke into the square `box` (icon pixels, centred), keeping its shape; y flips
    from the canvas's upward rows to the PNG's downward ones."""
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    scale = box / max(max(xs) - min(xs), max(ys) - min(ys))
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    return [(SIZE / 2 + (x - cx) * scale, SIZE / 2 - (y - cy) * scale) for x, y in pts]


def lengths(pts):
    acc = [0.0]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        acc.append(acc[-1] + math.hypot(bx - ax, by - ay))
    return acc


def point_at(pts, acc, s):
    """The point at arc length s along the stroke."""
    for i in range(1, len(pts)):
        if acc[i] >= s:
            (ax, ay), (bx, by) = pts[i - 1], pts[i]
            t = 0.0 if acc[i] == acc[i - 1] else (s - acc[i - 1]) / (acc[i] - acc[i - 1])
            return (ax + (bx - ax) * t, ay + (by - ay) * t)
    return pts[-1]


def direction(pts, acc, s, reach):
    (ax, ay), (bx, by) = point_at(pts, acc, s - reach), point_at(pts, acc, s + reach)
    d = math.hypot(bx - ax, by - ay) or 1.0
    return (bx - ax) / d, (by - ay) / d


def turn_at(pts, acc, s, reach):
    before, after = direction(pts, acc, s - reach, reach), direction(pts, acc, s + reach, reach)
    return 1 - (before[0] * after[0] + before[1] * after[1])


def first_corner(pts, acc, reach):
    """Arc length of the stroke's first sharp turn, or its end: the first edge ends there."""
    total = acc[-1]
    for k in range(1, 100):
        if turn_at(pts, acc, total * k / 100, reach) > 0.35:
            return total * k / 100
    return total


def clearance(pts, acc, s, near):
    """How far the point at s lies from the parts of the stroke more than `near` away along it:
    small where the stroke crosses itself."""
    x, y = point_at(pts, acc, s)
    return min((math.hypot(px - x, py - y) for p, a in zip(pts, acc) if abs(a - s) > near for px, py in [p]),
               default=SIZE)


def arrow_place(pts, acc, reach):
    """On the first edge, clear of the start dot, of the corner and of any crossing, where the
    stroke runs straightest: an arrow on a corner or a crossing would point nowhere in particular."""
    edge_end = first_corner(pts, acc, reach) - SIZE * 0.12
    candidates = [s for s in (acc[-1] * k / 200 for k in range(200)) if SIZE * 0.12 <= s <= edge_end]

    def room(s):  # at the arrow's middle and its tip
        return min(clearance(pts, acc, s, SIZE * 0.2), clearance(pts, acc, s + SIZE * 0.06, SIZE * 0.2))

    # Clear enough is enough: beyond that, straighter wins, and then earlier, near the dot.
    scored = [(min(room(s), SIZE * 0.2) - SIZE * turn_at(pts, acc, s, reach) - 0.03 * s, room(s), s)
              for s in candidates]
    clear = [c for c in scored if c[1] > SIZE * 0.09]
    if clear:
        return max(clear)[2]
    return max(scored)[2] if scored else acc[-1] * 0.25


def arrow_head(tip, d, length, width):
    (x, y), (dx, dy) = tip, d
    bx, by = x - dx * length, y - dy * length
    return [(x, y), (bx - dy * width / 2, by + dx * width / 2), (bx + dy * width / 2, by - dx * width / 2)]


def glyph(c, pts, colour):
    width = SIZE * 0.055
    pts = fit(without_repeats(pts), SIZE * 0.62)
    acc = lengths(pts)
    c.polyline(pts, width + SIZE * 0.03, OUTLINE)
    c.polyline(pts, width, colour)
    s = arrow_place(pts, acc, SIZE * 0.04)
    d = direction(pts, acc, s, SIZE * 0.04)
    tip = point_at(pts, acc, s + SIZE * 0.06)
    c.polygon(arrow_head((tip[0] + d[0] * SIZE * 0.02, tip[1] + d[1] * SIZE * 0.02), d, SIZE * 0.2, SIZE * 0.2),
              OUTLINE)
    c.polygon(arrow_head(tip, d, SIZE * 0.15, SIZE * 0.14), colour)
    start = pts[0]
    c.circle(start[0], start[1], SIZE * 0.07, OUTLINE)
    c.circle(start[0], start[1], SIZE * 0.055, (255, 255, 255))
    c.circle(start[0], start[1], SIZE * 0.035, colour)


def spell_icon(name, pts):
    c = Canvas()
    c.circle(SIZE / 2, SIZE / 2, SIZE * 0.49, (20, 16, 38, 200))
    c.ring(SIZE / 2, SIZE / 2, SIZE * 0.455, SIZE * 0.49, ELEMENT_COLOUR[SPELL_ELEMENT[name]])
    # The symbol, small and faint, names the element; the glyph over it is what to draw.
    symbol = Canvas()
    SYMBOLS[name](symbol)
    c.opacity = 0.45
    paste(c, symbol, 0.5)
    c.opacity = 1.0
    glyph(c, pts, ELEMENT_COLOUR[SPELL_ELEMENT[name]])
    return c


def paste(dst, src, scale):
    """Paints `src`, shrunk by `scale` about the centre, over `dst`, at dst's opacity."""
    n, off = dst.n, dst.n * (1 - scale) / 2
    for y in range(n):
        sy = int((y - off) / scale)
        if not 0 <= sy < n:
            continue
        for x in range(n):
            sx = int((x - off) / scale)
            if not 0 <= sx < n:
                continue
            i, j = (sy * n + sx) * 4, (y * n + x) * 4
            a = src.px[i + 3] * dst.opacity
            if a <= 0:
                continue
            for k in range(4):
                dst.px[j + k] = src.px[i + k] * dst.opacity + dst.px[j + k] * (1 - a)


def main():
    global OUT
    OUT = os.path.join(generated.output_root(__doc__.splitlines()[0]), "assets", "Textures")
    os.makedirs(OUT, exist_ok=True)
    templates = first_templates()
    for name in SYMBOLS:
        spell_icon(name, templates[name]).save(name)
    for name, draw in [("Hand", hand), ("Dot", dot), ("Star", star)]:
        c = Canvas()
        draw(c)
        c.save(name)


if __name__ == "__main__":
    main()
