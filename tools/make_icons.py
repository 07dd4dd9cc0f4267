#!/usr/bin/env python3
"""Draws the small icon sprites of the spells and the casting hand into assets/Textures/.

Standard library only (zlib + struct), so it runs anywhere Python 3 does. Run it once from
the repository root after changing a shape; the PNGs it writes are committed.
"""
import math
import os
import struct
import zlib

SIZE = 64
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Textures")


def png_bytes(pixels, width, height):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


class Canvas:
    """RGBA pixels, y growing downwards as PNG rows do; shapes are tested per pixel centre."""

    def __init__(self, size=SIZE):
        self.size = size
        self.px = [0] * (size * size * 4)

    def put(self, x, y, rgba):
        if 0 <= x < self.size and 0 <= y < self.size:
            i = (y * self.size + x) * 4
            self.px[i:i + 4] = rgba

    def fill(self, inside, rgba):
        for y in range(self.size):
            for x in range(self.size):
                if inside(x + 0.5, y + 0.5):
                    self.put(x, y, rgba)

    def circle(self, cx, cy, r, rgba):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, rgba)

    def ring(self, cx, cy, r0, r1, rgba):
        self.fill(lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1, rgba)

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
        self.fill(inside, rgba)

    def line(self, x0, y0, x1, y1, width, rgba):
        def inside(x, y):
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
        self.fill(inside, rgba)

    def save(self, name):
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(png_bytes(self.px, self.size, self.size))


def fireball():
    c = Canvas()
    c.polygon([(32, 4), (46, 26), (50, 42), (32, 60), (14, 42), (18, 26)], (230, 60, 20, 255))
    c.polygon([(32, 20), (40, 36), (40, 46), (32, 54), (24, 46), (24, 36)], (255, 170, 30, 255))
    c.circle(32, 46, 5, (255, 240, 150, 255))
    return c


def frost():
    c = Canvas()
    for k in range(3):
        a = math.pi / 3 * k
        dx, dy = math.cos(a) * 26, math.sin(a) * 26
        c.line(32 - dx, 32 - dy, 32 + dx, 32 + dy, 5, (120, 200, 255, 255))
        for s in (-1, 1):
            bx, by = 32 + s * dx * 0.6, 32 + s * dy * 0.6
            for t in (-1, 1):
                b = a + t * math.pi / 4
                c.line(bx, by, bx + s * math.cos(b) * 9, by + s * math.sin(b) * 9, 3, (200, 235, 255, 255))
    c.circle(32, 32, 5, (235, 250, 255, 255))
    return c


def lightning():
    c = Canvas()
    c.polygon([(38, 2), (14, 36), (30, 36), (24, 62), (50, 24), (34, 24), (44, 2)], (255, 215, 40, 255))
    c.polygon([(37, 8), (22, 32), (33, 32), (30, 48), (42, 28), (30, 28)], (255, 250, 190, 255))
    return c


def arcane():
    c = Canvas()
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 28 if k % 2 == 0 else 12
        pts.append((32 + math.cos(a) * r, 33 + math.sin(a) * r))
    c.ring(32, 33, 26, 30, (150, 70, 220, 255))
    c.polygon(pts, (190, 110, 255, 255))
    c.circle(32, 33, 6, (245, 220, 255, 255))
    return c


def shield():
    c = Canvas()
    outline = [(32, 4), (56, 12), (54, 36), (32, 60), (10, 36), (8, 12)]
    inner = [(32, 10), (50, 16), (48, 35), (32, 53), (16, 35), (14, 16)]
    c.polygon(outline, (60, 170, 190, 255))
    c.polygon(inner, (140, 235, 245, 255))
    c.line(32, 14, 32, 48, 4, (60, 170, 190, 255))
    return c


def hand():
    c = Canvas()
    skin = (250, 210, 170, 255)
    c.circle(32, 42, 15, skin)
    for k, (x, top) in enumerate([(20, 16), (28, 8), (36, 8), (44, 14)]):
        c.line(x, top, x, 40, 8, skin)
    c.line(14, 38, 6, 28, 8, skin)
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in [("Fireball", fireball), ("Frost", frost), ("Lightning", lightning),
                       ("Arcane", arcane), ("Shield", shield), ("Hand", hand)]:
        draw().save(name)


if __name__ == "__main__":
    main()
