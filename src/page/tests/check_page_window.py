#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""The page's window as the build made it holds every control of the window's
table, in the table's place, once, and its focusable elements stand in the
order of Tab's stops that the window's description gives (window.json, as
the build wrote it out), the grid as one.

    check_page_window.py INDEX_HTML WINDOW_JSON
"""
import html.parser
import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "script", "lib"))
import places  # noqa: E402


class Controls(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.places, self.order, self.frame = {}, [], None

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        name = attributes.get("data-name")
        if not name:
            return
        style = dict(re.findall(r"([a-z-]+):(-?\d+)px", attributes.get("style", "")))
        place = tuple(int(style[key]) for key in ("left", "top", "width", "height"))
        if name in self.places:
            sys.exit(f"FAIL: {name} is in the page twice")
        self.places[name] = place
        if tag in ("button", "input") or attributes.get("tabindex") == "0":
            self.order.append(name)


def main():
    with open(sys.argv[1], encoding="utf-8") as page:
        controls = Controls()
        controls.feed(page.read())
    rows, arrays = places.read_table()
    names = [name for name in rows] + [f"{array}({i})" for array, figures in arrays.items()
                                       for i in range(figures[0])]
    missing = sorted(set(names) - set(controls.places))
    extra = sorted(set(controls.places) - set(names))
    if missing or extra:
        sys.exit(f"FAIL: the page lacks {missing} and has besides {extra}")
    frame = controls.places["Frame1"]
    for name in names:
        x, y, width, height = controls.places[name]
        if rows.get(name, ("Window",))[0] == "Frame1":
            x, y = x + frame[0], y + frame[1]
        if (x, y, width, height) != places.rect(name):
            sys.exit(f"FAIL: {name} sits at {(x, y, width, height)}, the table says {places.rect(name)}")
    with open(sys.argv[2], encoding="utf-8") as data:
        order = json.load(data)["tab"]
    if controls.order != order:
        sys.exit(f"FAIL: Tab goes {controls.order}")
    print(f"page window: {len(names)} controls in the table's places, Tab in the desktop's order")


if __name__ == "__main__":
    main()
