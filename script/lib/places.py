#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Where a control of the Velkaro window sits, in pixels of the window's client
area, read from the table the window is built from (src/description/controltable.h):
for the scripts that click a control or read it from a screenshot.

    places.py centre NAME    prints "X Y", the middle of the control
    places.py rect NAME      prints "X Y WIDTH HEIGHT"

NAME is a control's name as the window gives it: SSCommand1, Text1, Suit(1),
Card(25), ...
"""
import os
import re
import sys

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "description", "controltable.h")
TWIPS_PER_PIXEL = 15

ROW = re.compile(r'constexpr Row\s+\w+\s*\{"(\w+)",\s*Kind::\w+,\s*Container::(\w+),'
                 r'\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),')
ARRAY = re.compile(r'constexpr Array\s+\w+\s*\{"(\w+)",\s*Kind::\w+,' + r'\s*(\d+),' * 8)


def pixels(*twips):
    # As the window divides them: each figure on its own.
    return tuple(t // TWIPS_PER_PIXEL for t in twips)


def read_table(path=TABLE):
    with open(path, encoding="utf-8") as table:
        text = table.read()
    rows = {name: (container, pixels(*map(int, place))) for name, container, *place in ROW.findall(text)}
    arrays = {name: tuple(map(int, figures)) for name, *figures in ARRAY.findall(text)}
    if not rows or not arrays:
        sys.exit(f"places: no rows read from {path}")
    return rows, arrays


def rect(name, table=None):
    rows, arrays = table or read_table()
    element = re.fullmatch(r"(\w+)\((\d+)\)", name)
    if element:
        array, i = element.group(1), int(element.group(2))
        if array not in arrays or i >= arrays[array][0]:
            sys.exit(f"places: no control {name}")
        count, columns, x, y, width, height, column_step, row_step = arrays[array]
        return pixels(x + column_step * (i % columns), y + row_step * (i // columns), width, height)
    if name not in rows:
        sys.exit(f"places: no control {name}")
    container, (x, y, width, height) = rows[name]
    if container != "Window":
        # Inside a frame: its place is from the frame's corner.
        cx, cy, _, _ = rect(container, (rows, arrays))
        x, y = cx + x, cy + y
    return x, y, width, height


def centre(name):
    x, y, width, height = rect(name)
    return x + width // 2, y + height // 2


def main(argv):
    if len(argv) != 3 or argv[1] not in ("centre", "rect"):
        sys.exit(__doc__)
    place = centre(argv[2]) if argv[1] == "centre" else rect(argv[2])
    print(*place)


if __name__ == "__main__":
    main(sys.argv)
