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


# What the face check measures: each picture against its button, each text
# against its ground (WCAG 2.1 asks 3 : 1 of a graphic, 4.5 : 1 of text).
PICTURES = ["Suit(0)", "Suit(1)", "Suit(2)", "Suit(3)", "Number(0)", "Number(12)"]
TEXTS = ["Label1", "Label5", "Label2", "Label4", "Label3", "Text1", "SSCommand1", "TrialLabel", "HitLabel", "ProbText"]


def luminance(colour):
    def channel(value):
        c = value / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    red, green, blue = (channel(v) for v in colour[:3])
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(a, b):
    first, second = luminance(a), luminance(b)
    return (max(first, second) + 0.05) / (min(first, second) + 0.05)


def most_common(counts):
    return max(sorted(counts), key=counts.get)


def counts_of(cells):
    counts = {}
    for row in cells:
        for pixel in row:
            counts[pixel] = counts.get(pixel, 0) + 1
    return counts


def text_contrast(cells):
    """Text's ground is what most of its box shows, its ink the pixel that
    stands out most from it (a stroke's middle, past its smoothed edge)."""
    counts = counts_of(cells)
    ground = most_common(counts)
    ink = max(sorted(counts), key=lambda colour: contrast(colour, ground))
    return contrast(ink, ground), ink, ground


def picture_contrast(shot, button):
    """The face shows in a ring around the 32 x 32 picture; the figure is the
    colour that covers most of the picture and shows nowhere in that ring."""
    x, y, width, height = places.rect(button)
    left, top = x + width // 2 - 16, y + height // 2 - 16
    figure = counts_of(shot.region(left, top, 32, 32))
    face = counts_of(shot.region(left - 2, top - 2, 36, 36))
    for colour, count in figure.items():
        face[colour] -= count
    face = {colour: count for colour, count in face.items() if count > 0}
    figure = {colour: count for colour, count in figure.items() if colour not in face}
    if not face or not figure:
        return 0, None, None
    ink, ground = most_common(figure), most_common(face)
    return contrast(ink, ground), ink, ground


def hex_colour(colour):
    return "#" + "".join(f"{v:02x}" for v in colour[:3]) if colour else "none"


def face_failures(shot):
    """Every picture and text of the window that stands out too little from
    what lies behind it, with what was measured."""
    failures = []
    for button in PICTURES:
        ratio, ink, ground = picture_contrast(shot, button)
        if ratio < 3:
            failures.append(f"{button}'s picture {hex_colour(ink)} on {hex_colour(ground)}: {ratio:.2f} : 1")
    for text in TEXTS:
        ratio, ink, ground = text_contrast(shot.region(*places.rect(text)))
        if ratio < 4.5:
            failures.append(f"{text} {hex_colour(ink)} on {hex_colour(ground)}: {ratio:.2f} : 1")
    return failures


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
