#!/usr/bin/python3
"""Writes the window's icon as X's _NET_WM_ICON property holds it, as C++.

Usage: window_icon_property.py OUTPUT.cpp PICTURE.rgba...
Each PICTURE holds square pixels as bytes R, G, B, A (the icon's resources).
OUTPUT defines forms::WindowIconProperty() (window_icon_property.h): for each
picture from the smallest, its width, its height and its pixels row by row as
32-bit 0xAARRGGBB, unpremultiplied, as the window manager reads them. Made
at build time, so that the program converts nothing when it shows a window.
"""
import math
import sys


def picture(path):
    with open(path, "rb") as file:
        data = file.read()
    side = math.isqrt(len(data) // 4)
    if side == 0 or side * side * 4 != len(data):
        sys.exit(f"{path}: {len(data)} bytes are no square of RGBA pixels")
    return side, data


def words(side, data):
    yield side
    yield side
    for index in range(0, len(data), 4):
        r, g, b, a = data[index:index + 4]
        yield a << 24 | r << 16 | g << 8 | b


def main():
    output, paths = sys.argv[1], sys.argv[2:]
    pictures = sorted(picture(path) for path in paths)
    sides = [side for side, _ in pictures]
    if len(set(sides)) != len(sides):
        sys.exit(f"two pictures of one size among {sides}")
    values = [f"0x{word:08x}" for side, data in pictures for word in words(side, data)]
    body = ",\n    ".join(", ".join(values[start:start + 8])
                             for start in range(0, len(values), 8))
    with open(output, "w") as file:
        file.write(f"""// Made at build time by forms/x11/window_icon_property.py from the icon's
// pictures, at {", ".join(map(str, sides))} pixels.
#include "forms/x11/window_icon_property.h"

namespace forms {{
namespace {{

// Page-aligned, so that the pages that hold only these words can be let go
// once they have been sent.
alignas(4096) constexpr std::uint32_t kWords[] = {{
    {body},
}};

}}  // namespace

std::span<const std::uint32_t> WindowIconProperty() {{
    return kWords;
}}

}}  // namespace forms
""")


main()
