#!/usr/bin/env python3
"""Draws bitmap resource 130, the banner above the Calendar's month: a strip of night sky
(240 x 40) with a few stars and eight Moons going through a lunation from left to right (new,
waxing crescent, first quarter, waxing gibbous, full, waning gibbous, last quarter, waning
crescent), lit as seen from the northern hemisphere.

Regenerate with:  python3 resources/images/calendar_banner.py resources/images
Only the standard library is used; the PNG is written by hand (8-bit RGB, one IDAT chunk).
"""

import math
import os
import sys

import png_file

WIDTH = 240
HEIGHT = 40
SUBSAMPLES = 4  # per pixel side, for smooth edges
MOONS = 8
RADIUS = 12.0

SKY_TOP = (16, 20, 44)
SKY_BOTTOM = (38, 46, 86)
LIT = (236, 232, 208)
DARK = (62, 66, 82)
STAR = (220, 224, 255)
STARS = [(7, 6), (33, 31), (61, 9), (88, 34), (118, 5), (147, 33), (176, 8), (204, 30),
         (231, 11), (20, 22), (104, 21), (190, 22)]


def moon_centre(i):
    return (WIDTH / MOONS) * (i + 0.5), HEIGHT / 2


def lit_at(i, x, y):
    """Whether a point of the i-th Moon's disc faces the Sun: the terminator is an ellipse of
    half-width r cos(phase angle); waxing, the right side is lit."""
    cx, cy = moon_centre(i)
    dx, dy = x - cx, y - cy
    half = math.sqrt(max(RADIUS * RADIUS - dy * dy, 0.0))
    angle = 2 * math.pi * i / MOONS
    edge = half * math.cos(angle)
    if i < MOONS / 2:
        return dx > edge
    return dx < -edge


def colour_at(x, y):
    for i in range(MOONS):
        cx, cy = moon_centre(i)
        if math.hypot(x - cx, y - cy) <= RADIUS:
            return LIT if lit_at(i, x, y) else DARK
    for sx, sy in STARS:
        if math.hypot(x - sx - 0.5, y - sy - 0.5) <= 0.9:
            return STAR
    t = y / HEIGHT
    return tuple(round(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM))


def render():
    rows = []
    n = SUBSAMPLES
    for py in range(HEIGHT):
        row = bytearray()
        for px in range(WIDTH):
            total = [0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    colour = colour_at(px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                    for c in range(3):
                        total[c] += colour[c]
            row += bytes(round(v / (n * n)) for v in total)
        rows.append(bytes(row))
    return rows


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    png_file.write_png(os.path.join(folder, "bitmap_130.png"), WIDTH, HEIGHT, render(), png_file.RGB)


if __name__ == "__main__":
    main()
