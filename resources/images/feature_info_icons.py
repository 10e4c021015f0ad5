#!/usr/bin/env python3
"""Draws icon resources 134 to 137, the Feature Information window's buttons (16 x 16, with
transparency, drawn on the light grey of its header):

  134  photo button while the text is shown: a camera
  135  photo button while the photo is shown: a page of text
  136  text button while the observing notes are shown: an eye
  137  text button while the name's origin is shown: an open book

Regenerate with:  python3 resources/images/feature_info_icons.py resources/images
Only the standard library is used; the PNGs are written by hand (8-bit RGBA, one IDAT chunk).
"""

import math
import os
import sys

import png_file

SIDE = 16
SUBSAMPLES = 4  # per pixel side, for smooth edges


def inside_polygon(px, py, points):
    inside = False
    for i, (ax, ay) in enumerate(points):
        bx, by = points[(i + 1) % len(points)]
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def polygon(points):
    return lambda x, y: inside_polygon(x, y, points)


def outline(points, width, closed=True):
    count = len(points) if closed else len(points) - 1
    return lambda x, y: any(
        segment_distance(x, y, *points[i], *points[(i + 1) % len(points)]) <= width / 2
        for i in range(count))


def line(ax, ay, bx, by, width):
    return lambda x, y: segment_distance(x, y, ax, ay, bx, by) <= width / 2


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def rounded_rect(left, top, right, bottom, radius):
    def test(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return math.hypot(x - cx, y - cy) <= radius
    return test


def rounded_frame(left, top, right, bottom, radius, width):
    outer = rounded_rect(left, top, right, bottom, radius)
    inner = rounded_rect(left + width, top + width, right - width, bottom - width,
                         max(0.0, radius - width))
    return lambda x, y: outer(x, y) and not inner(x, y)


def render(layers):
    """Composites (test, colour) layers in order over a transparent square; returns RGBA rows."""
    rows = []
    n = SUBSAMPLES
    for py in range(SIDE):
        row = bytearray()
        for px in range(SIDE):
            r = g = b = a = 0.0
            for sy in range(n):
                for sx in range(n):
                    x = px + (sx + 0.5) / n
                    y = py + (sy + 0.5) / n
                    colour = None
                    for test, fill in layers:
                        if test(x, y):
                            colour = fill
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


INK = (52, 56, 66)
PAPER = (252, 252, 248)
BLUE = (36, 72, 150)
GREEN = (24, 112, 72)


def camera():
    return [
        (rounded_rect(5.0, 2.5, 10.5, 5.5, 1.0), INK),
        (rounded_rect(1.0, 4.5, 15.0, 13.5, 2.0), INK),
        (disc(8.0, 9.0, 3.6), PAPER),
        (disc(8.0, 9.0, 2.6), (96, 132, 186)),
        (disc(7.2, 8.2, 0.9), (220, 232, 248)),
        (disc(12.6, 6.6, 0.8), (250, 214, 90)),
    ]


def text_page():
    page = [(3.0, 1.0), (10.0, 1.0), (13.5, 4.5), (13.5, 15.0), (3.0, 15.0)]
    layers = [
        (polygon(page), PAPER),
        (outline(page, 1.0), INK),
        (polygon([(10.0, 1.0), (10.0, 4.5), (13.5, 4.5)]), (200, 204, 212)),
        (outline([(10.0, 1.0), (10.0, 4.5), (13.5, 4.5)], 0.9, closed=False), INK),
    ]
    for i, (start, end) in enumerate([(5.0, 9.0), (5.0, 11.5), (5.0, 11.5), (5.0, 9.5)]):
        y = 6.5 + 2.0 * i
        layers.append((line(start, y, end, y, 1.0), BLUE))
    return layers


def eye():
    # The lids: the overlap of two large circles; the iris and pupil inside.
    upper = disc(8.0, 13.2, 8.0)
    lower = disc(8.0, 2.8, 8.0)
    almond = lambda x, y: upper(x, y) and lower(x, y)
    edge_upper = ring(8.0, 13.2, 8.0, 1.1)
    edge_lower = ring(8.0, 2.8, 8.0, 1.1)
    edges = lambda x, y: (edge_upper(x, y) and lower(x, y)) or (edge_lower(x, y) and upper(x, y))
    return [
        (almond, PAPER),
        (disc(8.0, 8.0, 3.0), GREEN),
        (disc(8.0, 8.0, 1.3), (16, 32, 24)),
        (disc(7.0, 7.0, 0.7), (230, 246, 236)),
        (edges, INK),
    ]


def open_book():
    left = [(1.0, 3.5), (7.6, 4.6), (7.6, 14.0), (1.0, 12.9)]
    right = [(8.4, 4.6), (15.0, 3.5), (15.0, 12.9), (8.4, 14.0)]
    layers = [
        (polygon(left), PAPER),
        (polygon(right), PAPER),
        (outline(left, 1.0), BLUE),
        (outline(right, 1.0), BLUE),
    ]
    for i in range(3):
        y = 6.5 + 2.0 * i
        layers.append((line(2.8, y, 6.2, y + 0.5, 0.9), (110, 132, 186)))
        layers.append((line(9.8, y + 0.5, 13.2, y, 0.9), (110, 132, 186)))
    return layers


ICONS = {134: camera, 135: text_page, 136: eye, 137: open_book}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for icon_id, shape in ICONS.items():
        png_file.write_png(os.path.join(folder, "icon_%d.png" % icon_id), SIDE, SIDE, render(shape()), png_file.RGBA)


if __name__ == "__main__":
    main()
