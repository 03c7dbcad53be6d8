# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Reads the Velkaro window from screenshots (binary PPM): which cards show a
colour, and which count a result label shows. A label draws each character in
a cell as wide as its advance, right-aligned, so a count is read from the right
by matching cells against the digits seen in earlier shots.

Used by the checks of the packaged programs (check_windows_zip.sh, and
check_web_zip.py, which imports it):

    window_look.py all DIR                    every check of the Windows scenario
    window_look.py shows-count DIR SHOT COUNT the trial label of SHOT shows COUNT
    window_look.py same-but-chance A B        the window shots A and B are the same, pixel
                                              for pixel, but for the results chance decides

Places are in the window's client area, as script/lib/places.py reads them from
the window's table; a Look knows where that area starts in a shot.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "script", "lib"))
import places  # noqa: E402

YELLOW = (255, 255, 0)
BLACK = (0, 0, 0)
LIGHT_GREY = (224, 224, 224)
WINDOWS_CLIENT = (24, 50)  # where Wine puts the client area on the screen
WINDOW = (594, 335)  # the client area's size


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, start = [], 0
    while len(fields) < 4:
        while data[start:start + 1].isspace():
            start += 1
        end = start
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[start:end])
        start = end
    width = int(fields[1])
    pixels = data[start + 1:]
    return lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


class Look:
    """A shot of the window whose client area starts at origin."""

    def __init__(self, image, origin):
        self.image = image
        self.origin = origin

    def region(self, x, y, width, height):
        left, top = self.origin[0] + x, self.origin[1] + y
        return [[self.image(left + i, top + j) for i in range(width)] for j in range(height)]

    def card_has(self, card, colour):
        cells = self.region(*places.rect(f"Card({card})"))
        return any(pixel == colour for row in cells for pixel in row)

    def cards_showing(self, colour):
        return [card for card in range(52) if self.card_has(card, colour)]

    def trial_label(self):
        return self.region(*places.rect("TrialLabel"))


def columns(cells, first, last):
    return [[row[i] for i in range(first, last)] for row in cells]


def blank(cells):
    return all(pixel == BLACK for row in cells for pixel in row)


def digit_shapes(cells_by_digit):
    """From labels that each show one digit: that digit's rightmost cell of a width."""
    return {digit: (lambda width, cells=cells: columns(cells, len(cells[0]) - width, len(cells[0])))
            for digit, cells in cells_by_digit.items()}


def read_count(cells, shapes):
    """The digits a label shows, read from the right; None when they are not all known."""
    def read(right):
        if blank(columns(cells, 0, right)):
            return ""
        for digit, shape in shapes.items():
            for width in range(4, min(26, right) + 1):
                window = columns(cells, right - width, right)
                if not blank(window) and window == shape(width):
                    rest = read(right - width)
                    if rest is not None:
                        return rest + digit
        return None
    return read(len(cells[0]))


def windows_digit_shapes(folder):
    return digit_shapes({digit: Look(read_ppm(f"{folder}/{shot}.ppm"), WINDOWS_CLIENT).trial_label()
                        for digit, shot in (("0", "start"), ("1", "one"))})


def check_windows(folder):
    start = Look(read_ppm(f"{folder}/start.ppm"), WINDOWS_CLIENT)
    hearts = Look(read_ppm(f"{folder}/hearts.ppm"), WINDOWS_CLIENT)
    if start.cards_showing(YELLOW):
        sys.exit("a card is yellow before any click")
    if hearts.cards_showing(YELLOW) != list(range(13, 26)):
        sys.exit(f"after a click on the hearts, the yellow cards are {hearts.cards_showing(YELLOW)}")
    thousand = Look(read_ppm(f"{folder}/thousand.ppm"), WINDOWS_CLIENT).trial_label()
    if read_count(thousand, windows_digit_shapes(folder)) != "1000":
        sys.exit("the trial label does not show 1000")


def same_but_chance(a, b):
    """The two shots of the window (PPM, the client area at their origin) differ
    nowhere but in the match count and the probability, which chance decides."""
    chance = [places.rect(name) for name in ("HitLabel", "ProbText")]
    first, second = read_ppm(a), read_ppm(b)
    differing = [(x, y) for y in range(WINDOW[1]) for x in range(WINDOW[0])
                 if first(x, y) != second(x, y)
                 and not any(cx <= x < cx + cw and cy <= y < cy + ch for cx, cy, cw, ch in chance)]
    if differing:
        sys.exit(f"{len(differing)} pixels differ outside the results chance decides, the first at {differing[0]}")


def main():
    if sys.argv[1] == "all":
        check_windows(sys.argv[2])
    elif sys.argv[1] == "same-but-chance":
        same_but_chance(sys.argv[2], sys.argv[3])
    else:
        folder, shot, text = sys.argv[2:5]
        cells = Look(read_ppm(f"{folder}/{shot}.ppm"), WINDOWS_CLIENT).trial_label()
        sys.exit(0 if read_count(cells, windows_digit_shapes(folder)) == text else 1)


if __name__ == "__main__":
    main()
