#!/usr/bin/env python3
"""Draws the loudness over time of a 16-bit PCM WAV (such as `spellstride --audio-out`) as a
PNG: RMS in 50 ms windows, -60 to 0 dB below full scale, a tick every second and a label
every five. Standard library only.

    python3 tools/plot_loudness.py run.wav docs/loudness.png
"""
import math
import struct
import sys
import zlib

WINDOW = 0.05
PX_PER_SECOND = 40
HEIGHT, MARGIN = 200, 24
FLOOR_DB = -60.0
BACKGROUND, GRID, TEXT, CURVE = (20, 22, 30), (60, 64, 80), (170, 175, 190), (255, 190, 70)
# 3 x 5 digits and a minus sign, rows top to bottom.
FONT = {"0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
        "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
        "8": "111101111101111", "9": "111101111001111", "-": "000000111000000", "s": "000111100011111",
        "d": "001001111101111", "B": "110101110101110"}


def read_wav(path):
    data = open(path, "rb").read()
    at, rate, channels = 12, 0, 0
    while at + 8 <= len(data):
        cid, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size]
        if cid == b"fmt ":
            tag, channels, rate = struct.unpack("<HHI", body[:8])
            if tag != 1 or struct.unpack("<H", body[14:16])[0] != 16:
                sys.exit("plot_loudness: only 16-bit PCM WAV files")
        elif cid == b"data":
            return rate, channels, struct.unpack("<%dh" % (len(body) // 2), body[:len(body) // 2 * 2])
        at += 8 + size + (size & 1)
    sys.exit("plot_loudness: no data chunk in " + path)


def loudness(rate, channels, samples):
    step = int(WINDOW * rate) * channels
    out = []
    for i in range(0, len(samples) - step + 1, step):
        window = samples[i:i + step]
        rms = math.sqrt(sum(s * s for s in window) / len(window)) / 32768
        out.append(max(FLOOR_DB, 20 * math.log10(rms)) if rms > 0 else FLOOR_DB)
    return out


def draw(levels, seconds, path):
    width = int(seconds * PX_PER_SECOND) + 2 * MARGIN
    pixels = [[BACKGROUND] * width for _ in range(HEIGHT)]

    def put(x, y, colour):
        if 0 <= x < width and 0 <= y < HEIGHT:
            pixels[y][x] = colour

    def text(x, y, s):
        for k, ch in enumerate(s):
            for bit, on in enumerate(FONT[ch]):
                if on == "1":
                    for dx in range(2):
                        for dy in range(2):
                            put(x + 8 * k + 2 * (bit % 3) + dx, y + 2 * (bit // 3) + dy, TEXT)

    def y_of(db):
        return MARGIN + int((HEIGHT - 2 * MARGIN) * db / FLOOR_DB)

    for db in range(0, int(FLOOR_DB) - 1, -20):
        for x in range(MARGIN, width - MARGIN):
            put(x, y_of(db), GRID)
        text(0, y_of(db) - 4, str(-db) if db else "0")
    text(0, 2, "-dB")
    for s in range(int(seconds) + 1):
        x = MARGIN + s * PX_PER_SECOND
        for y in range(HEIGHT - MARGIN, HEIGHT - MARGIN + (8 if s % 5 == 0 else 4)):
            put(x, y, TEXT)
        if s % 5 == 0:
            text(x - 4, HEIGHT - MARGIN + 10, str(s))
    text(width - MARGIN + 4, HEIGHT - MARGIN + 10, "s")
    previous = None
    for i, db in enumerate(levels):
        x, y = MARGIN + int(i * WINDOW * PX_PER_SECOND), y_of(db)
        for yy in range(min(y, previous or y), max(y, previous or y) + 1):
            put(x, yy, CURVE)
            put(x + 1, yy, CURVE)
        previous = y

    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, HEIGHT, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rate, channels, samples = read_wav(sys.argv[1])
    draw(loudness(rate, channels, samples), len(samples) / channels / rate, sys.argv[2])


if __name__ == "__main__":
    main()
