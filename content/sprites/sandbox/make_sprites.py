#!/usr/bin/env python3
"""Draws the sandbox's small sprites as PNG files next to this script.

Plain shapes with smooth edges, written with zlib alone so that nothing needs installing.
Run it again after changing a shape; the PNGs are checked in.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255, with y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(round(c)))) for c in pixel(x + 0.5, y + 0.5)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def coverage(distance):
    """Signed distance (negative inside) to a one-pixel soft edge."""
    return max(0.0, min(1.0, 0.5 - distance))


def over(top, bottom):
    """`top` composited over `bottom`, both (r, g, b, a) with a in 0..1."""
    a = top[3] + bottom[3] * (1 - top[3])
    if a <= 0:
        return (0, 0, 0, 0)
    mix = [(top[i] * top[3] + bottom[i] * bottom[3] * (1 - top[3])) / a for i in range(3)]
    return (mix[0], mix[1], mix[2], a)


def to_bytes(c):
    return (c[0], c[1], c[2], c[3] * 255)


def disc(x, y):
    d = math.hypot(x - 64, y - 64)
    ring = (43, 43, 58, coverage(d - 62))
    fill = (60, 120, 216, coverage(d - 56))
    return to_bytes(over(fill, ring))


def star_distance(x, y, cx, cy, outer, inner):
    """Distance to a five-pointed star (approximate, good enough for soft edges)."""
    angle = math.atan2(y - cy, x - cx) + math.pi / 2
    sector = (angle % (2 * math.pi / 5)) / (2 * math.pi / 5)
    t = abs(sector - 0.5) * 2  # 0 at an inner corner, 1 at a point
    radius = inner + (outer - inner) * t
    return math.hypot(x - cx, y - cy) - radius


def star(x, y):
    d = star_distance(x, y, 64, 68, 62, 26)
    ring = (43, 43, 58, coverage(d))
    fill = (255, 204, 51, coverage(d + 5))
    return to_bytes(over(fill, ring))


BANDS = [(224, 79, 95), (245, 166, 35), (255, 214, 64), (60, 180, 110)]


def stripe(x, y):
    band = BANDS[int(x // 32) % len(BANDS)]
    edge = 1.0 if 6 <= y <= 122 else 0.0
    return (band[0], band[1], band[2], 255 * edge)


def checker(x, y):
    light = (int(x // 16) + int(y // 16)) % 2 == 0
    return (250, 250, 250, 255) if light else (120, 160, 220, 255)


def rounded_rect_distance(x, y, w, h, r):
    qx = abs(x - w / 2) - (w / 2 - r)
    qy = abs(y - h / 2) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def button(x, y):
    """A white rounded rectangle, tinted by the image that shows it; sliced at 40 px."""
    return (255, 255, 255, 255 * coverage(rounded_rect_distance(x, y, 96, 96, 36)))


def icons(x, y):
    """Atlas: a check mark in the left 64 x 64, a round knob in the right."""
    if x < 64:
        # Two strokes: (14, 34) -> (28, 48) -> (52, 18).
        def segment(px, py, ax, ay, bx, by):
            vx, vy = bx - ax, by - ay
            t = max(0, min(1, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
            return math.hypot(px - ax - t * vx, py - ay - t * vy)

        d = min(segment(x, y, 14, 34, 28, 48), segment(x, y, 28, 48, 52, 18)) - 6
        return (255, 255, 255, 255 * coverage(d))
    d = math.hypot(x - 96, y - 32)
    ring = (43, 43, 58, coverage(d - 30))
    fill = (255, 255, 255, coverage(d - 26))
    return to_bytes(over(fill, ring))


if __name__ == "__main__":
    write_png("disc.png", 128, 128, disc)
    write_png("star.png", 128, 128, star)
    write_png("stripe.png", 128, 128, stripe)
    write_png("checker.png", 64, 64, checker)
    write_png("button.png", 96, 96, button)
    write_png("icons.png", 128, 64, icons)
