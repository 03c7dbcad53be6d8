"""Reads the Velkaro window from screenshots (binary PPM) taken by
check_windows_zip.sh: which cards are yellow, and which count the trial label
shows. The label draws each digit in a cell of the same width, right-aligned,
so a count is read by matching cells against the digits seen in earlier shots.

    windows_look.py all DIR                    every check of the scenario
    windows_look.py shows-count DIR SHOT COUNT the trial label of SHOT shows COUNT
"""
import sys

CLIENT = (24, 50)
YELLOW = (255, 255, 0)
BLACK = (0, 0, 0)
TRIAL_LABEL = (12 + 88, 252 + 20, 101, 21)  # in the frame, in the client area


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
    width, height = int(fields[1]), int(fields[2])
    pixels = data[start + 1:]
    return lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


def region(image, x, y, width, height):
    left, top = CLIENT[0] + x, CLIENT[1] + y
    return [[image(left + i, top + j) for i in range(width)] for j in range(height)]


def card_has(image, card, colour):
    rank, suit = card % 13, card // 13
    cells = region(image, 60 + 40 * rank, 56 + 40 * suit, 33, 25)
    return any(pixel == colour for row in cells for pixel in row)


def columns(cells, first, last):
    return [[row[i] for i in range(first, last)] for row in cells]


def shows_count(cells, digits, text):
    """Whether the label shows text, given the cells seen for each digit."""
    width = len(cells[0])
    for cell in range(4, 26):
        right = width
        matched = True
        for character in reversed(text):
            left = right - cell
            if left < 0 or columns(cells, left, right) != digits[character](cell):
                matched = False
                break
            right = left
        if matched and all(pixel == BLACK for row in columns(cells, 0, right) for pixel in row):
            return True
    return False


def digit_faces(folder):
    """The rightmost cell of a label that shows one digit, at any cell width."""
    faces = {}
    for character, shot in (("0", "start"), ("1", "one")):
        cells = region(read_ppm(f"{folder}/{shot}.ppm"), *TRIAL_LABEL)
        faces[character] = lambda cell, cells=cells: columns(cells, len(cells[0]) - cell, len(cells[0]))
    return faces


def check_all(folder):
    start = read_ppm(f"{folder}/start.ppm")
    hearts = read_ppm(f"{folder}/hearts.ppm")
    if any(card_has(start, card, YELLOW) for card in range(52)):
        sys.exit("a card is yellow before any click")
    for card in range(52):
        if card_has(hearts, card, YELLOW) != (13 <= card <= 25):
            sys.exit(f"after a click on the hearts, card {card} is {'not ' if 13 <= card <= 25 else ''}yellow")
    thousand = region(read_ppm(f"{folder}/thousand.ppm"), *TRIAL_LABEL)
    if not shows_count(thousand, digit_faces(folder), "1000"):
        sys.exit("the trial label does not show 1000")


def main():
    if sys.argv[1] == "all":
        check_all(sys.argv[2])
    else:
        folder, shot, text = sys.argv[2:5]
        cells = region(read_ppm(f"{folder}/{shot}.ppm"), *TRIAL_LABEL)
        sys.exit(0 if shows_count(cells, digit_faces(folder), text) else 1)


if __name__ == "__main__":
    main()
