#!/usr/bin/env python3
"""Draws icon resources 129 to 132, the Phase Details window's phase icons (32 x 32, a Moon disc
on a dark rounded square, lit as seen from the northern hemisphere):

  129  new Moon (the disc dark, its rim faintly lit)
  130  first quarter (the right half lit)
  131  full Moon
  132  last quarter (the left half lit)

Regenerate with:  python3 resources/images/phase_icons.py resources/images
Only the standard library is used; the PNGs are written by hand (8-bit RGBA, one IDAT chunk).
"""

import math
import os
import sys

import png_file

SIDE = 32
SUBSAMPLES = 4  # per pixel side, for smooth edges
CENTRE = SIDE / 2
RADIUS = 12.0

SKY = (22, 28, 52)
LIT = (236, 232, 208)
DARK = (70, 74, 88)
RIM = (120, 124, 140)
CRATER = (200, 196, 172)


def in_square(x, y, radius=5.0):
    cx = min(max(x, radius), SIDE - radius)
    cy = min(max(y, radius), SIDE - radius)
    return math.hypot(x - cx, y - cy) <= radius


def in_disc(x, y, r=RADIUS):
    return math.hypot(x - CENTRE, y - CENTRE) <= r


# A few maria-like darker patches on the lit part, as offsets from the centre.
PATCHES = [(-3.0, -4.0, 2.6), (3.5, -2.0, 2.0), (1.0, 4.5, 2.2), (-4.5, 3.0, 1.4)]


def colour_at(x, y, lit):
    """lit(x, y) tells whether a point of the disc faces the Sun."""
    if not in_square(x, y):
        return None
    if not in_disc(x, y):
        return SKY
    if lit(x, y):
        for dx, dy, r in PATCHES:
            if math.hypot(x - CENTRE - dx, y - CENTRE - dy) <= r:
                return CRATER
        return LIT
    if not in_disc(x, y, RADIUS - 1.0):
        return RIM
    return DARK


def render(lit):
    rows = []
    n = SUBSAMPLES
    for py in range(SIDE):
        row = bytearray()
        for px in range(SIDE):
            r = g = b = a = 0.0
            for sy in range(n):
                for sx in range(n):
                    colour = colour_at(px + (sx + 0.5) / n, py + (sy + 0.5) / n, lit)
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1.0
            if a > 0:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / (n * n))))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    return rows


ICONS = {
    129: lambda x, y: False,
    130: lambda x, y: x >= CENTRE,
    131: lambda x, y: True,
    132: lambda x, y: x < CENTRE,
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for number, lit in ICONS.items():
        png_file.write_png(os.path.join(folder, "icon_%d.png" % number), SIDE, SIDE, render(lit), png_file.RGBA)


if __name__ == "__main__":
    main()
