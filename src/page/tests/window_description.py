# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""The window as the page's build wrote it out (pagehtml's window.json, from the
window's one description): its size, its controls' places in the window and
the names a screen reader hears for them, Tab's stops, the results' order.
Read from VELKARO_WINDOW_JSON, else from the page's build folder."""
import json
import os

PATH = os.environ.get("VELKARO_WINDOW_JSON") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "build-web", "src", "page", "made", "window.json")
with open(PATH, encoding="utf-8") as data:
    WINDOW = json.load(data)
CONTROLS = WINDOW["controls"]


def rect(control):
    return tuple(CONTROLS[control]["rect"])


def heard(control):
    return CONTROLS[control]["name"]


def elements(array, count):
    return [f"{array}({i})" for i in range(count)]


SUIT_BUTTONS = [heard(c) for c in elements("Suit", WINDOW["suits"])]
RANK_BUTTONS = [heard(c) for c in elements("Number", WINDOW["ranks"])]
CARD_NAMES = [heard(c) for c in elements("Card", WINDOW["suits"] * WINDOW["ranks"])]
ALL_BUTTON, COUNT_FIELD, RUN_NAME = heard("All"), heard("Text1"), heard("SSCommand1")
# Tab's stops: the window's focus order, with the grid as one stop (its first card).
TAB_ORDER = [heard(stop) for stop in WINDOW["tab"]]
