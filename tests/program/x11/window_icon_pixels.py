"""Compares the icons a window offers in _NET_WM_ICON with the packaged pictures.

Usage: window_icon_pixels.py PROPERTY_TEXT ICON_DIR SIZE...
PROPERTY_TEXT holds `xprop -notype -f _NET_WM_ICON 32c _NET_WM_ICON`: width,
height, then width x height pixels as 0xAARRGGBB, for each size. ICON_DIR
holds plorex-SIZE.rgba, SIZE x SIZE pixels as bytes R, G, B, A. Prints one
line per size and exits 1 unless the icons come in the given sizes, each
with its picture's pixels.
"""
import os
import sys

# The pixels are the packaged ones as they are, with nothing converted on
# the way (a picture premultiplied by its alpha and back would come back a
# little off); a fully transparent pixel's colour does not count.
TOLERANCE = 0


def icons(text):
    values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
    while values:
        width, height = values[0], values[1]
        yield width, height, values[2:2 + width * height]
        values = values[2 + width * height:]


def premultiplied(r, g, b, a):
    return (r * a // 255, g * a // 255, b * a // 255, a)


def main():
    with open(sys.argv[1]) as file:
        text = file.read()
    offered = list(icons(text))
    sizes = [f"{width} x {height}" for width, height, _ in offered]
    expected = [f"{size} x {size}" for size in sys.argv[3:]]
    failed = sizes != expected
    print(f"{'FAIL' if failed else 'ok'}: sizes {', '.join(sizes)}"
          + (f", not {', '.join(expected)}" if failed else ""))
    for width, height, pixels in offered:
        try:
            with open(os.path.join(sys.argv[2], f"plorex-{width}.rgba"), "rb") as file:
                picture = file.read()
        except FileNotFoundError:
            picture = b""
        worst = 0
        for index, argb in enumerate(pixels):
            shown = premultiplied((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24)
            packaged = premultiplied(*picture[4 * index:4 * index + 4])
            worst = max(worst, max(abs(s - p) for s, p in zip(shown, packaged)))
        same = len(pixels) == len(picture) // 4 == width * height and worst <= TOLERANCE
        failed |= not same
        print(f"{'ok' if same else 'FAIL'}: {width} x {height}: the largest difference from "
              f"plorex-{width}.rgba is {worst} of 255 in a channel")
    sys.exit(1 if failed else 0)


main()
