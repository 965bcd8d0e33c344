#!/usr/bin/env python3
"""Writes the interface's pictures under assets/sprites/: the rounded button (up and pressed),
the rounded panel, and the icons of coins, moves, gold and the tornado spell.

Buttons and panels are near white so an image's colour tints them; they are sliced, so one
picture fits any size. Edges are smoothed by measuring each pixel's distance to the shape.
Run from the repository root: python3 scripts/make_ui_textures.py
"""
import math
import os
import struct
import zlib

from scene_kit import ROOT, save


def write_png(relative, width, height, pixel):
    """An RGBA picture from pixel(x, y) -> (r, g, b, a) in 0..1, rows from the top."""
    def byte(v):
        return max(0, min(255, round(255 * v)))

    rows = b"".join(b"\0" + bytes(byte(c) for x in range(width) for c in pixel(x + 0.5, y + 0.5)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(os.path.join(ROOT, relative), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def rounded_box(x, y, left, top, right, bottom, radius):
    """Signed distance in pixels from a point to a rounded rectangle (negative inside)."""
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def cover(distance):
    """How much of a pixel a shape covers, from its signed distance."""
    return max(0.0, min(1.0, 0.5 - distance))


def over(top, below):
    """`top` composited over `below`, both (r, g, b, a)."""
    a = top[3] + below[3] * (1 - top[3])
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple((top[k] * top[3] + below[k] * below[3] * (1 - top[3])) / a for k in range(3)) + (a,)


def shade(rgb, alpha):
    return (*rgb, alpha)


BUTTON = 96
RADIUS = 26
LIP = 12    # the darker bottom edge a button stands on
PUSH = 8    # how far a pressed face sinks onto its edge
RIM = 3     # the dark line round a button, so it reads over any ground


def button_pixel(sink):
    """A rounded face on a darker bottom edge inside a thin dark rim; `sink` pixels pressed."""
    def pixel(x, y):
        top = RIM + sink
        body = rounded_box(x, y, 0, sink, BUTTON, BUTTON, RADIUS)
        edge = rounded_box(x, y, RIM, top, BUTTON - RIM, BUTTON - RIM, RADIUS - RIM)
        face = rounded_box(x, y, RIM, top, BUTTON - RIM, BUTTON - RIM - (LIP - sink), RADIUS - RIM)
        c = shade((0.12, 0.12, 0.16), cover(body))
        c = over(shade((0.55, 0.55, 0.6), cover(edge)), c)
        # The face lit from above: white at the top, a touch darker toward its foot.
        t = (y - top) / (BUTTON - top)
        c = over(shade((1 - 0.12 * t,) * 3, cover(face)), c)
        # A soft shine along the top of the face.
        shine = rounded_box(x, y, RIM + 10, top + 5, BUTTON - RIM - 10, top + 18, 7)
        return over(shade((1, 1, 1), 0.35 * cover(shine)), c)
    return pixel


def panel_pixel(x, y):
    size = 96
    body = rounded_box(x, y, 0, 0, size, size, 30)
    inner = rounded_box(x, y, 5, 5, size - 5, size - 5, 25)
    c = shade((0.55, 0.58, 0.68), cover(body))
    return over(shade((1, 1, 1), cover(inner)), c)


def disc(x, y, cx, cy, r):
    return cover(math.hypot(x - cx, y - cy) - r)


def coin_pixel(x, y):
    s = 128
    c = shade((0.55, 0.33, 0.05), disc(x, y, s / 2, s / 2 + 3, s / 2 - 3))           # its edge, seen below
    c = over(shade((0.98, 0.72, 0.12), disc(x, y, s / 2, s / 2, s / 2 - 4)), c)      # the rim
    c = over(shade((0.8, 0.5, 0.05), disc(x, y, s / 2, s / 2, s / 2 - 16)), c)       # the inner ring's groove
    inner = disc(x, y, s / 2, s / 2, s / 2 - 20)
    t = y / s
    c = over(shade((1, 0.86 - 0.15 * t, 0.3 - 0.2 * t), inner), c)
    # A raised star in the middle, the coin's mark.
    angle = math.atan2(y - s / 2, x - s / 2)
    r = math.hypot(x - s / 2, y - s / 2)
    star = 18 + 9 * math.cos(5 * (angle + math.pi / 2))
    c = over(shade((0.93, 0.62, 0.08), cover(r - star)), c)
    # The shine: a pale crescent toward the top left.
    shine = disc(x, y, s * 0.38, s * 0.36, s * 0.16) * (1 - disc(x, y, s * 0.43, s * 0.41, s * 0.15))
    return over(shade((1, 1, 0.9), 0.8 * shine * inner), c)


def moves_pixel(x, y):
    """A cyan disc holding two arrows that swap places: what a merge move does."""
    s = 128
    c = shade((0.05, 0.25, 0.4), disc(x, y, s / 2, s / 2 + 3, s / 2 - 3))
    c = over(shade((0.15, 0.75, 0.95), disc(x, y, s / 2, s / 2, s / 2 - 5)), c)
    c = over(shade((0.35, 0.88, 1), disc(x, y, s / 2, s / 2 - 4, s / 2 - 14)), c)

    def arrow(y0, pointing):
        shaft = rounded_box(x, y, 34, y0 - 6, 94, y0 + 6, 5)
        tip_x = 100 if pointing > 0 else 28
        dx = (tip_x - x) * pointing
        head = max(abs(y - y0) - dx * 0.9, -dx, dx - 24)
        return cover(min(shaft, head))

    white = max(arrow(48, 1), arrow(80, -1))
    return over(shade((1, 1, 1), white), c)


def gold_pixel(x, y):
    """A gold nugget: a lumpy pile of three round lumps with a shine."""
    s = 128
    lumps = [(46, 74, 30), (82, 78, 28), (64, 50, 28)]
    d = min(math.hypot(x - cx, y - cy) - r for cx, cy, r in lumps)
    edge = min(math.hypot(x - cx, y - cy + 4) - r for cx, cy, r in lumps)
    c = shade((0.5, 0.3, 0.02), cover(edge - 4))
    t = y / s
    c = over(shade((1, 0.8 - 0.2 * t, 0.15), cover(d)), c)
    shine = min(math.hypot(x - cx + r * 0.35, y - cy + r * 0.4) - r * 0.25 for cx, cy, r in lumps)
    return over(shade((1, 1, 0.85), 0.75 * cover(shine)), c)


def tornado_pixel(x, y):
    """The spell: a grey-blue funnel of swirling bands, wide at the top and narrow at the foot."""
    s = 128
    c = (0, 0, 0, 0)
    for band in range(6):
        t = band / 5
        cy = 22 + t * 84
        half = 50 - 36 * t
        cx = 64 + 8 * math.sin(band * 1.3)
        shape = rounded_box(x, y, cx - half, cy - 9, cx + half, cy + 9, 9)
        c = over(shade((0.2, 0.25, 0.4), cover(shape - 3)), c)
        c = over(shade((0.75 - 0.1 * t, 0.85 - 0.1 * t, 1), cover(shape)), c)
    return c


def sprite(name, size, pixel, border=None, shown=None):
    write_png(f"sprites/{name}.png", size[0], size[1], pixel)
    data = {"image": f"sprites/{name}.png", "size": list(shown or size)}
    if border:
        data["border"] = border
    save("sprites", name, data)


# Insets are left, bottom, right, top, in the picture's pixels; they become canvas pixels on screen.
sprite("Button", (BUTTON, BUTTON), button_pixel(0), border=[32, 40, 32, 40])
sprite("ButtonPressed", (BUTTON, BUTTON), button_pixel(PUSH), border=[32, 40, 32, 40])
sprite("Panel", (96, 96), panel_pixel, border=[36, 36, 36, 36])
sprite("Coin", (128, 128), coin_pixel, shown=(96, 96))
sprite("Moves", (128, 128), moves_pixel, shown=(96, 96))
sprite("Gold", (128, 128), gold_pixel, shown=(96, 96))
sprite("Tornado", (128, 128), tornado_pixel, shown=(96, 96))
