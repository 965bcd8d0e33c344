#!/usr/bin/env python3
"""Writes assets/textures/MissileTrail.png: white dashes along a trail, soft at the ribbon's edges.

The trail's material tints it; the dashes are what shows the texture scrolling. Run from the
repository root: python3 scripts/make_trail_texture.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
WIDTH, HEIGHT, DASHES = 64, 16, 2


def pixel(x, y):
    along = 0.5 + 0.5 * math.cos(2 * math.pi * DASHES * (x + 0.5) / WIDTH)
    across = 1 - abs(2 * (y + 0.5) / HEIGHT - 1) ** 2
    alpha = (0.25 + 0.75 * along ** 2) * across
    return bytes((255, 255, 255, round(255 * alpha)))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


rows = b"".join(b"\0" + b"".join(pixel(x, y) for x in range(WIDTH)) for y in range(HEIGHT))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
with open(os.path.join(ROOT, "textures", "MissileTrail.png"), "wb") as f:
    f.write(png)
