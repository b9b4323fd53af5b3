#!/usr/bin/env python3
"""Draws the game's button icons into data/Sprites/Icon*.png, the game's
own icon for desktops into packaging/icons/sumweave-<size>.png, and the same
icon for a phone's home screen (192 and 512 pixels, plain and maskable) into
src/platform/web/icon-*.png for the browser version.

Each button icon is white on a transparent ground, so the Image showing it
tints it to the button's text colour. Shapes are signed distance functions (negative
inside); a pixel's alpha is how much of it the shape covers, which gives soft
edges without any imaging library. Run from anywhere:

    python3 tools/make_icons.py
"""
import math
import os
import struct
import zlib

SIZE = 128
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "Sprites")
APP_OUT = os.path.join(HERE, "..", "packaging", "icons")
APP_SIZES = (32, 48, 64, 128, 256, 512)
WEB_OUT = os.path.join(HERE, "..", "src", "platform", "web")
WEB_SIZES = (192, 512)


# --- shapes: each takes (x, y) in icon pixels, y down, and answers a distance ---

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py = x - ax, y - ay
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def polyline(points, width):
    parts = [segment(a[0], a[1], b[0], b[1], width) for a, b in zip(points, points[1:])]
    return union(*parts)


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            px, py = x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def arc(cx, cy, r, start, end, width):
    """A stroke along the circle from angle `start` to `end` (degrees, counter-clockwise, y up)."""
    a0, a1 = math.radians(start), math.radians(end)

    def d(x, y):
        angle = math.atan2(-(y - cy), x - cx)
        rel = (angle - a0) % (2 * math.pi)
        if rel <= (a1 - a0) % (2 * math.pi) or a1 - a0 >= 2 * math.pi:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        ends = [(cx + r * math.cos(a), cy - r * math.sin(a)) for a in (a0, a1)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


# --- the icons ---

def triangle_right(cx, cy, w, h):
    return polygon([(cx - w / 2, cy - h / 2), (cx + w / 2, cy), (cx - w / 2, cy + h / 2)])


ICONS = {
    # A light bulb: the glass, its neck and two bands of the screw.
    "IconHint": union(circle(64, 52, 32), box(64, 84, 17, 10, 3), box(64, 101, 15, 4, 3), box(64, 111, 9, 4, 3)),
    # Forward to the end: two arrowheads and a bar.
    "IconSkip": union(triangle_right(38, 64, 36, 56), triangle_right(72, 64, 36, 56), box(98, 64, 6, 28, 2)),
    "IconPrevious": polyline([(78, 24), (40, 64), (78, 104)], 18),
    "IconNext": polyline([(50, 24), (88, 64), (50, 104)], 18),
    "IconMore": union(circle(28, 64, 12), circle(64, 64, 12), circle(100, 64, 12)),
    # A pencil lying from the bottom left to the top right.
    "IconEdit": union(polygon([(28, 100), (32, 80), (88, 24), (104, 40), (48, 96)]),
                      polygon([(22, 106), (26, 86), (42, 102)])),
    # A screen with a play sign cut out: the watch-a-video badge.
    "IconVideo": subtract(box(64, 64, 50, 38, 12), triangle_right(68, 64, 30, 36)),
    # A circling arrow.
    "IconRestart": union(arc(64, 66, 36, 100, 400, 14), polygon([(58, 10), (86, 30), (58, 50)])),
    # A speaker with two sound waves.
    "IconSound": union(box(30, 64, 12, 16, 2), polygon([(30, 48), (62, 22), (62, 106), (30, 80)]),
                       arc(64, 64, 20, -50, 50, 10), arc(64, 64, 40, -50, 50, 10)),
    # Two joined notes.
    "IconMusic": union(circle(38, 98, 16), circle(94, 86, 16), box(50, 62, 5, 36), box(106, 50, 5, 36),
                       polygon([(45, 26), (111, 14), (111, 34), (45, 46)])),
    "IconClose": union(segment(32, 32, 96, 96, 18), segment(96, 32, 32, 96, 18)),
    # A question mark: the hook, the stem and the dot.
    "IconTutorial": union(arc(64, 44, 24, -90, 180, 16), segment(64, 68, 64, 80, 16), circle(64, 106, 10)),
    # An "i" in a ring: the ad choices.
    "IconAdChoices": union(subtract(circle(64, 64, 54), circle(64, 64, 40)), circle(64, 40, 9),
                           box(64, 78, 8, 22, 3)),
    # A turn back to the left: the way of the last move, reversed.
    "IconUndo": union(arc(70, 70, 30, -90, 90, 14), segment(70, 40, 44, 40, 14), segment(70, 100, 40, 100, 14),
                      polygon([(16, 40), (46, 16), (46, 64)])),
    # The turn of undo, mirrored: the move taken back comes again.
    "IconRedo": lambda x, y: ICONS["IconUndo"](128 - x, y),
    # Four tiles of the level map.
    "IconMap": union(box(42, 42, 20, 20, 6), box(86, 42, 20, 20, 6), box(42, 86, 20, 20, 6), box(86, 86, 20, 20, 6)),
    # Three rising bars.
    "IconStats": union(box(32, 86, 12, 24, 3), box(64, 70, 12, 40, 3), box(96, 52, 12, 58, 3)),
    # A padlock: the shackle and the body.
    "IconLock": union(arc(64, 52, 24, 0, 180, 12), box(40, 62, 6, 10), box(88, 62, 6, 10),
                      box(64, 86, 38, 28, 8)),
    "IconCheck": polyline([(28, 66), (54, 92), (102, 38)], 18),
    # Three sliders, each with its knob at a different place.
    "IconSettings": union(box(64, 34, 46, 5, 3), circle(44, 34, 13), box(64, 64, 46, 5, 3), circle(86, 64, 13),
                          box(64, 94, 46, 5, 3), circle(56, 94, 13)),
    # A calendar page: rings, the header band and a grid of days.
    "IconCalendar": union(subtract(box(64, 70, 48, 44, 10), box(64, 78, 38, 28, 2)), box(42, 22, 6, 12, 3),
                          box(86, 22, 6, 12, 3), box(50, 70, 8, 7), box(78, 70, 8, 7), box(50, 90, 8, 7)),
}

# The game's icon, in layers from the back: an indigo tile holding a small
# board, three white cells in an L with a plus and an equals sign, and the
# orange cell the player fills.
APP_LAYERS = [
    (box(64, 64, 60, 60, 22), (0x5C, 0x6B, 0xC0)),
    (subtract(union(box(42, 42, 18, 18, 6), box(42, 86, 18, 18, 6), box(86, 86, 18, 18, 6)),
              union(box(42, 42, 10, 3), box(42, 42, 3, 10), box(86, 81, 10, 3), box(86, 91, 10, 3))),
     (0xFF, 0xFF, 0xFF)),
    (box(86, 42, 18, 18, 6), (0xF5, 0xA6, 0x23)),
]



def shrunk(shape, k):
    """The shape made k times as large about the icon's centre."""
    return lambda x, y: shape(64 + (x - 64) / k, 64 + (y - 64) / k) * k


# A phone cuts a maskable icon to its own shape, keeping at least the middle
# circle of 80 %: the ground fills the square and the board sits inside that circle.
MASKABLE_LAYERS = [(box(64, 64, 64, 64), APP_LAYERS[0][1])] + [(shrunk(s, 0.8), c) for s, c in APP_LAYERS[1:]]


def render(shape):
    rows = []
    for j in range(SIZE):
        row = bytearray([0])  # filter type: none
        for i in range(SIZE):
            d = shape(i + 0.5, j + 0.5)
            alpha = max(0.0, min(1.0, 0.5 - d))
            row += bytes((255, 255, 255, int(round(alpha * 255))))
        rows.append(bytes(row))
    return b"".join(rows)


def render_layers(layers, size):
    """Paints coloured shapes over each other at `size` pixels (shapes are drawn on 128)."""
    scale = SIZE / size
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            r = g = b = a = 0.0
            for shape, colour in layers:
                # Distances shrink with the picture, so the soft edge stays one pixel wide.
                cover = max(0.0, min(1.0, 0.5 - shape((i + 0.5) * scale, (j + 0.5) * scale) / scale))
                if cover == 0:
                    continue
                out_a = cover + a * (1 - cover)
                r = (colour[0] * cover + r * a * (1 - cover)) / out_a
                g = (colour[1] * cover + g * a * (1 - cover)) / out_a
                b = (colour[2] * cover + b * a * (1 - cover)) / out_a
                a = out_a
            row += bytes((int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))))
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, raw, size=SIZE):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in ICONS.items():
        write_png(os.path.join(OUT, name + ".png"), render(shape))
        print("wrote", os.path.relpath(os.path.join(OUT, name + ".png")))
    os.makedirs(APP_OUT, exist_ok=True)
    for size in APP_SIZES:
        path = os.path.join(APP_OUT, "sumweave-%d.png" % size)
        write_png(path, render_layers(APP_LAYERS, size), size)
        print("wrote", os.path.relpath(path))
    for size in WEB_SIZES:
        for name, layers in (("icon-%d.png", APP_LAYERS), ("icon-maskable-%d.png", MASKABLE_LAYERS)):
            path = os.path.join(WEB_OUT, name % size)
            write_png(path, render_layers(layers, size), size)
            print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
