#!/usr/bin/env python3
"""Draws the game's small sprites and writes them as PNG files into data/Sprites/.

The pointing hand of the tutorial is made of a few rounded shapes (index
finger, folded fingers, thumb, palm) measured as signed distances, filled
white with a dark outline and smoothed over one pixel. Only the standard
library is used, so the script runs on any machine that builds the game.

    python3 tools/make_sprites.py [output folder]
"""
import math
import os
import struct
import sys
import zlib


def capsule(px, py, ax, ay, bx, by, r):
    """Distance from (px, py) to a capsule from a to b of radius r (negative inside)."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    cx, cy = ax + t * dx, ay + t * dy
    return math.hypot(px - cx, py - cy) - r


def rounded_box(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def coverage(distance):
    """Share of a pixel inside a shape, from the distance at its centre."""
    return max(0.0, min(1.0, 0.5 - distance))


def hand(width, height):
    """RGBA rows of a hand pointing up; the fingertip is at (0.38 w, 0.04 h)."""
    w, h = float(width), float(height)
    finger_r = 0.095 * w
    shapes = [
        lambda x, y: capsule(x, y, 0.38 * w, 0.04 * h + finger_r, 0.38 * w, 0.56 * h, finger_r),
        lambda x, y: capsule(x, y, 0.56 * w, 0.50 * h, 0.56 * w, 0.58 * h, 0.085 * w),
        lambda x, y: capsule(x, y, 0.71 * w, 0.52 * h, 0.71 * w, 0.60 * h, 0.08 * w),
        lambda x, y: capsule(x, y, 0.84 * w, 0.56 * h, 0.84 * w, 0.63 * h, 0.075 * w),
        lambda x, y: capsule(x, y, 0.20 * w, 0.56 * h, 0.33 * w, 0.72 * h, 0.085 * w),
        lambda x, y: rounded_box(x, y, 0.26 * w, 0.52 * h, 0.92 * w, 0.97 * h, 0.16 * w),
    ]
    outline = 0.045 * w
    skin = (255, 250, 242)
    shade = (236, 222, 206)
    ink = (52, 48, 60)
    rows = []
    for j in range(height):
        row = bytearray()
        for i in range(width):
            x, y = i + 0.5, j + 0.5
            d = min(shape(x, y) for shape in shapes)
            # The creases between fingers: the distance to the nearest shape
            # other than the palm is drawn as a thin inner line.
            crease = min(abs(shape(x, y)) for shape in shapes[:5]) if d < 0 else 1e9
            outer = coverage(d - outline)
            inner = coverage(d)
            if outer <= 0:
                row += bytes((0, 0, 0, 0))
                continue
            # Lighter at the top, a little darker towards the wrist.
            t = y / h
            fill = tuple(int(skin[k] + (shade[k] - skin[k]) * t) for k in range(3))
            line = max(1.0 - inner, coverage(crease - 0.012 * w) if inner > 0 and d < -0.02 * w else 0.0)
            colour = tuple(int(fill[k] + (ink[k] - fill[k]) * line) for k in range(3))
            row += bytes((*colour, int(255 * outer)))
        rows.append(bytes(row))
    return rows


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "Sprites")
    os.makedirs(folder, exist_ok=True)
    width, height = 160, 200
    write_png(os.path.join(folder, "Hand.png"), width, height, hand(width, height))
    print("wrote", os.path.join(folder, "Hand.png"))


if __name__ == "__main__":
    main()
