#!/usr/bin/python3
"""Writes the program file's icon, a Windows .ico of every size, from the
icon theme's PNGs.

Usage: make_ico.py OUTPUT.ico PNG...

Each image is stored as the PNG file itself, byte for byte (an icon may hold
PNG-compressed images since Windows Vista), so the program file shows
exactly the pixels the Linux icons and the window show. The sizes come from
the PNGs' own headers; each must be square, 8-bit RGBA, 1 to 256 pixels.
Only the standard library is used.
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
RGBA = 6  # the PNG colour type of red, green, blue and alpha


def png_side(name, data):
    """The side of a square 8-bit RGBA PNG; exits naming the file otherwise."""
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        sys.exit(f"{name}: not a PNG file")
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    if width != height or not 1 <= width <= 256:
        sys.exit(f"{name}: {width} x {height}, not a square of 1 to 256 pixels")
    if depth != 8 or colour != RGBA:
        sys.exit(f"{name}: not 8-bit RGBA (bit depth {depth}, colour type {colour})")
    return width


def icon_file(pictures):
    """ICONDIR, one ICONDIRENTRY per picture, then the pictures, smallest first."""
    pictures = sorted(pictures)
    header = struct.pack("<HHH", 0, 1, len(pictures))  # reserved, type 1 = icon, count
    offset = len(header) + 16 * len(pictures)
    entries, images = b"", b""
    for side, data in pictures:
        # Width and height are one byte each: 256 is written as 0.
        byte_side = side % 256
        entries += struct.pack("<BBBBHHII", byte_side, byte_side, 0, 0, 1, 32, len(data), offset)
        images += data
        offset += len(data)
    return header + entries + images


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    output, names = sys.argv[1], sys.argv[2:]
    pictures = []
    for name in names:
        with open(name, "rb") as source:
            data = source.read()
        side = png_side(name, data)
        if any(side == other for other, _ in pictures):
            sys.exit(f"{name}: a second picture of {side} x {side}")
        pictures.append((side, data))
    with open(output, "wb") as out:
        out.write(icon_file(pictures))


if __name__ == "__main__":
    main()
