#!/usr/bin/python3
"""Renders plorex.svg as the raw RGBA pixels the window's icon is made of.

Run from this folder after changing the drawing: it writes plorex-N.rgba for
each size the window offers. librsvg renders it (through GdkPixbuf). Then run
rgba-to-png.sh for the icon theme's PNGs of the same pixels.
"""
import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256)

for size in SIZES:
    picture = GdkPixbuf.Pixbuf.new_from_file_at_size("plorex.svg", size, size)
    assert picture.get_rowstride() == size * 4 and picture.get_has_alpha()
    with open(f"plorex-{size}.rgba", "wb") as out:
        out.write(picture.get_pixels())
