"""Writes a PNG file from rows of 8-bit pixels, with the standard library only; shared by the
scripts of this folder that draw the program's icons and pictures."""

import struct
import zlib

RGB = 2
RGBA = 6


def write_png(path, width, height, rows, colour_type):
    """`rows` are `height` byte strings of `width` pixels of three (RGB) or four (RGBA) bytes."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as out:
        out.write(png)
