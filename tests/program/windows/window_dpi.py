"""The window at 96 and at 144 pixels per inch, in the pixels of screenshots.

Usage: /usr/bin/python3 window_dpi.py SHOT_96 GEOMETRY_96 SHOT_144 GEOMETRY_144
Each GEOMETRY is the window's client area on its screenshot, "WxH+X+Y".
At 144 the window is 1.5 times its size at 96, give or take 2 pixels; the
label's caption and each grid row label are whole inside their controls'
boxes, their ink some 1.5 times as high (at least 1.4 times) and as wide
as at 96; the close button's cross has 1.5 times its size and edges as
sharp as at 96: a scan line crosses each in at most 2 pixels between the
face and the ink, as the toolkit's own drawing of it is held to. Prints
one line per check and exits 1 at the first failure.
"""
import subprocess
import sys

SCALE = 1.5
# The form's controls where the window was designed, at 96 per inch: the
# label's top left and height, the close button, the grid.
LABEL = (232, 32, 13)
CLOSE_BUTTON = (592, 40, 75, 25)
GRID = (56, 136)
# Below the label, the spin box starts; right of it, the close button.
LABEL_AREA = (200, 20, 580, 62)
ROWS = 6  # the grid's row labels, below its fixed row


def fail(message):
    print(f"FAIL: {message}", flush=True)
    sys.exit(1)


def ok(message):
    print(f"ok: {message}", flush=True)


class Picture:
    """The window's client area from a screenshot, pixel by pixel."""

    def __init__(self, path, geometry):
        data = subprocess.run(["convert", path, "-crop", geometry, "+repage", "ppm:-"],
                              capture_output=True, check=True).stdout
        magic, size, depth, self.pixels = data.split(b"\n", 3)
        assert magic == b"P6" and depth == b"255", path
        self.width, self.height = map(int, size.split())

    def rgb(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def grey(self, x, y):
        return sum(self.rgb(x, y)) // 3


def distance(a, b):
    return sum(abs(p - q) for p, q in zip(a, b))


def ink_box(picture, left, top, right, bottom, background):
    """The box (left, top, right, bottom) around the pixels far from the
    background within the area, None if there are none."""
    box = None
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if distance(picture.rgb(x, y), background) > 200:
                box = (x, y, x, y) if box is None else (
                    min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return box


def size_of(box):
    return box[2] - box[0] + 1, box[3] - box[1] + 1


def label_caption(picture, scale):
    """The caption's ink, and the label's box: its top left and height as
    designed, scaled, and right up to the close button."""
    area = [round(v * scale) for v in LABEL_AREA]
    background = picture.rgb(area[0], area[1])
    ink = ink_box(picture, *area, background)
    if ink is None:
        fail(f"at {scale * 96:.0f} per inch the label shows no caption")
    x, y, height = LABEL
    box = (round(x * scale), round(y * scale), area[2], round((y + height) * scale) - 1)
    return ink, box


def dark(value):
    return value <= 200


def runs(values, start):
    """The runs of dark pixels along a probe, as (first, last) from start."""
    found, first = [], None
    for i, value in enumerate(values, start):
        if dark(value) and first is None:
            first = i
        elif not dark(value) and first is not None:
            found.append((first, i - 1))
            first = None
    return found


def row_label_cells(picture, scale):
    """The row labels' cells inside their edges, found from the grid's lines:
    the fixed column's edges across its empty top cell, the rows' edges
    down its right end, where no label reaches."""
    left, top = round(GRID[0] * scale), round(GRID[1] * scale)
    # The middle of the fixed row: below the grid's top border and its first
    # row's line.
    across = runs([picture.grey(x, top + round(12 * scale)) for x in range(left, picture.width)],
                  left)
    if len(across) < 2:
        fail(f"at {scale * 96:.0f} per inch no grid lines across the fixed row: {across}")
    column = (across[0][1] + 1, across[1][0] - 1)
    probe = column[1] - round(4 * scale)
    down = runs([picture.grey(probe, y) for y in range(top, picture.height)], top)
    if len(down) < ROWS + 2:
        fail(f"at {scale * 96:.0f} per inch the fixed column has {len(down)} lines, not "
             f"{ROWS + 2}: {down}")
    # down[0] is the grid's border, down[1] the fixed row's bottom edge.
    return [(column[0], down[i][1] + 1, column[1], down[i + 1][0] - 1)
            for i in range(1, ROWS + 1)]


def row_labels(picture, scale):
    """Each row label's ink and its cell."""
    found = []
    for row, cell in enumerate(row_label_cells(picture, scale), 1):
        background = picture.rgb(cell[2] - 1, (cell[1] + cell[3]) // 2)
        ink = ink_box(picture, *cell, background)
        if ink is None:
            fail(f"at {scale * 96:.0f} per inch row {row}'s label shows no ink in {cell}")
        found.append((ink, cell))
    return found


def inside(ink, box):
    """Clear of the box's edges: a text cut by them reaches them."""
    return box[0] < ink[0] and box[1] < ink[1] and ink[2] < box[2] and ink[3] < box[3]


def red(pixel):
    return pixel[0] - pixel[1] > 60


def ink_level(pixel):
    return 255 - pixel[1]


def cross(picture, scale):
    """The box around the close button's red cross, with 2 pixels around."""
    x, y, w, h = (round(v * scale) for v in CLOSE_BUTTON)
    box = None
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            if red(picture.rgb(xx, yy)):
                box = (xx, yy, xx, yy) if box is None else (
                    min(box[0], xx), min(box[1], yy), max(box[2], xx), max(box[3], yy))
    if box is None:
        fail(f"at {scale * 96:.0f} per inch the close button shows no red cross")
    return box


def mean_edge_width(picture, box):
    """The mean width, in pixels, of the edges that scan lines cross in the
    box: the pixels between 10 % and 90 % of the way from the face to the
    ink. One pixel or less is a sharp edge; an enlarged picture spreads it."""
    left, top, right, bottom = box[0] - 2, box[1] - 2, box[2] + 2, box[3] + 2
    ink = max(ink_level(picture.rgb(x, y))
              for y in range(top, bottom + 1) for x in range(left, right + 1))
    edges = partial = 0
    for y in range(top, bottom + 1):
        face = min(ink_level(picture.rgb(x, y)) for x in range(left, right + 1))
        spread = max(1, ink - face)
        level = last_full = 0
        for x in range(left, right + 1):
            share = (ink_level(picture.rgb(x, y)) - face) / spread
            now = -1 if share <= 0.1 else 1 if share >= 0.9 else 0
            if now:
                if level and now != level:
                    edges += 1
                    partial += x - last_full - 1
                level, last_full = now, x
    return partial / edges if edges else 0.0


def ratio_between(name, small, large, least, most):
    ratio = large / small
    if not least <= ratio <= most:
        fail(f"{name}: {large} px at 144 per inch against {small} at 96, {ratio:.2f} times, "
             f"not {least} to {most}")
    return ratio


def main():
    shot_96, geometry_96, shot_144, geometry_144 = sys.argv[1:5]
    normal, scaled = Picture(shot_96, geometry_96), Picture(shot_144, geometry_144)

    want = (normal.width * SCALE, normal.height * SCALE)
    if abs(scaled.width - want[0]) > 2 or abs(scaled.height - want[1]) > 2:
        fail(f"at 144 per inch the window is {scaled.width}x{scaled.height}, not 1.5 times "
             f"its {normal.width}x{normal.height} at 96")
    ok(f"the window is {normal.width}x{normal.height} at 96 per inch, "
       f"{scaled.width}x{scaled.height} at 144")

    texts = [("the label's caption", label_caption(normal, 1), label_caption(scaled, SCALE))]
    for row, (at_96, at_144) in enumerate(zip(row_labels(normal, 1), row_labels(scaled, SCALE)),
                                          1):
        texts.append((f"row {row}'s label", at_96, at_144))
    for name, (ink_96, box_96), (ink_144, box_144) in texts:
        for dpi, ink, box in ((96, ink_96, box_96), (144, ink_144, box_144)):
            if not inside(ink, box):
                fail(f"{name} at {dpi} per inch: its ink {ink} reaches out of its box {box}")
        (w_96, h_96), (w_144, h_144) = size_of(ink_96), size_of(ink_144)
        height = ratio_between(f"{name}'s height", h_96, h_144, 1.4, 1.75)
        width = ratio_between(f"{name}'s width", w_96, w_144, 1.4, 1.75)
        ok(f"{name} is whole in its box at 144 per inch, {w_144}x{h_144} px "
           f"({width:.2f}x{height:.2f} its {w_96}x{h_96} at 96)")

    cross_96, cross_144 = cross(normal, 1), cross(scaled, SCALE)
    (w_96, h_96), (w_144, h_144) = size_of(cross_96), size_of(cross_144)
    ratio_between("the close button's cross's width", w_96, w_144, 1.3, 1.7)
    ratio_between("the close button's cross's height", h_96, h_144, 1.3, 1.7)
    edges_96, edges_144 = mean_edge_width(normal, cross_96), mean_edge_width(scaled, cross_144)
    # A slanted edge crossed by a scan line spans up to two pixels; the
    # 96-pixel picture enlarged spreads its edges over 1.5 times that.
    if edges_144 > 2.0:
        fail(f"the close button's cross at 144 per inch is blurred: its edges {edges_144:.2f} px "
             f"wide (at 96: {edges_96:.2f} px), over 2")
    ok(f"the close button's cross is {w_144}x{h_144} px at 144 per inch ({w_96}x{h_96} at 96), "
       f"its edges {edges_144:.2f} px wide ({edges_96:.2f} px at 96)")


main()
