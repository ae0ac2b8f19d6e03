#!/usr/bin/python3
"""Checks the icons a window offers the window manager (its _NET_WM_ICON, as
`xprop -notype 32c _NET_WM_ICON` prints it on standard input) against the
program's icon pixels, ICONS_DIR/plorex-N.rgba.

Usage: window_icon.py ICONS_DIR SIZE...

Each offered picture must be square, of one of the SIZEs, and show the
pixels of that size's .rgba; the window must offer at least a small (16) and
a large (32) picture, the two a task bar and a switcher draw.
"""
import os
import re
import sys


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def offered_pictures(text):
    """(width, height, ARGB cardinals) for each picture in the property."""
    match = re.search(r"=\s*(.*)", text, re.S)
    if not match:
        fail(f"the window has no _NET_WM_ICON: {text.strip()!r}")
    numbers = [int(value, 0) for value in match.group(1).replace("\n", "").split(",") if value.strip()]
    pictures = []
    while numbers:
        if len(numbers) < 2 or len(numbers) < 2 + numbers[0] * numbers[1]:
            fail("_NET_WM_ICON ends inside a picture")
        width, height = numbers[:2]
        pictures.append((width, height, numbers[2 : 2 + width * height]))
        numbers = numbers[2 + width * height :]
    return pictures


def rgba_pixels(argb):
    return b"".join(bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255)) for p in argb)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    icons, sizes = sys.argv[1], [int(size) for size in sys.argv[2:]]
    pictures = offered_pictures(sys.stdin.read())
    offered = []
    for width, height, argb in pictures:
        if width != height or width not in sizes:
            fail(f"the window offers a picture of {width} x {height}, not one of the icon's sizes {sizes}")
        with open(os.path.join(icons, f"plorex-{width}.rgba"), "rb") as source:
            want = source.read()
        got = rgba_pixels(argb)
        if got != want:
            differing = sum(got[i : i + 4] != want[i : i + 4] for i in range(0, len(want), 4))
            fail(f"the {width} x {width} picture differs from plorex-{width}.rgba in {differing} pixels")
        offered.append(width)
    missing = {16, 32} - set(offered)
    if missing:
        fail(f"the window offers the sizes {sorted(offered)}, not {sorted(missing)}")
    print(f"ok: the window offers its icon at {', '.join(map(str, sorted(offered)))} pixels, "
          "each the program's own pixels")


if __name__ == "__main__":
    main()
