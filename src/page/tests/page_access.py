# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""The page's elements in Chromium as assistive technology, the keyboard alone,
touch and the clipboard meet them: the accessibility tree Chromium builds, a
screen reader's actions, Tab and the arrow keys, the message box, taps, and a
count pasted. Each check reads the page once it has come to what it waits for,
as the page takes input in its own time. Used by check_web_zip.py."""
import json

import window_look as look
from chromium_page import BOX, BOX_GONE, BOX_UP, MESSAGE_BOX, NAME_OF, RUN, SPADES, TEXT1, fail, until
from window_description import ALL_BUTTON, CARD_NAMES, COUNT_FIELD, RANK_BUTTONS, RUN_NAME, SUIT_BUTTONS, TAB_ORDER


def accessible_nodes(browser, frame=None):
    where = {"frameId": frame} if frame else {}
    return [node for node in browser.send("Accessibility.getFullAXTree", **where)["nodes"] if not node.get("ignored")]


def with_role(nodes, role):
    return [node for node in nodes if node["role"]["value"] == role]


def live_regions(nodes):
    """The live regions' own nodes, not the text inside them."""
    live = {node["nodeId"] for node in nodes
            if any(p["name"] == "live" and p["value"].get("value") not in (None, "off")
                   for p in node.get("properties", []))}
    return [node for node in nodes if node["nodeId"] in live and node.get("parentId") not in live]


def name_of(node):
    return node.get("name", {}).get("value", "")


def is_checked(node):
    return any(p["name"] == "checked" and p["value"]["value"] == "true" for p in node.get("properties", []))


def focused_name(browser):
    return browser.evaluate(f"{NAME_OF}(document.activeElement)")


def focus_comes_to(browser, name):
    """The focused element's name, once it is this one or ten seconds have passed."""
    return until(lambda: focused_name(browser), lambda focused: focused == name)


def announced(browser):
    """What the page's live region says last, as a screen reader speaks it."""
    return browser.evaluate("document.getElementById('announcement').textContent").strip()


def announcement_comes(browser, holds):
    return until(lambda: announced(browser), holds)


def activate_element(browser, name):
    """A screen reader's activation: a click on the element itself, not at a place on the screen."""
    if not browser.evaluate(
            "(() => { const e = [...document.querySelectorAll('#window button, #window [role=checkbox]')]"
            f".find((e) => {NAME_OF}(e) === {name!r});"
            " if (e) e.click(); return !!e; })()"):
        fail(f"the page has no element named {name}")


def press(page, key):
    codes = {"Tab": ("Tab", 9), "Space": (" ", 32), "Enter": ("Enter", 13), "ArrowDown": ("ArrowDown", 40),
             "ArrowRight": ("ArrowRight", 39)}
    name, virtual_key = codes[key]
    page.key(name, key, virtual_key, " " if key == "Space" else None)


def dismiss_message_box(browser, page):
    """A click on the message box's OK, where its element lies, until the box is gone."""
    ok = browser.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                          f"(document.querySelector('{BOX} button').getBoundingClientRect())")
    page.click((ok[0] - page.origin[0], ok[1] - page.origin[1]))
    browser.until(BOX_GONE, "close its message box on a click on OK")


def check_elements(browser, page, url):
    """The page's elements are the window's controls: what a screen reader finds,
    what its actions do, the keyboard alone, touch, and the message box."""
    page.load(url)
    nodes = accessible_nodes(browser)
    buttons = [name_of(node) for node in with_role(nodes, "button")]
    if buttons != SUIT_BUTTONS + RANK_BUTTONS + [ALL_BUTTON, RUN_NAME]:
        fail(f"the page's buttons are {buttons}")
    cards = with_role(nodes, "checkbox")
    if [name_of(node) for node in cards] != CARD_NAMES or any(is_checked(node) for node in cards):
        fail(f"the page's check boxes are {[(name_of(node), is_checked(node)) for node in cards]}")
    fields = with_role(nodes, "textbox")
    if [(name_of(node), node.get("value", {}).get("value")) for node in fields] != [(COUNT_FIELD, "100")]:
        fail(f"the page's text fields are {fields}")
    if len(live_regions(nodes)) != 1 or len(with_role(nodes, "grid")) != 1:
        fail("the page has no one live region for announcements and one grid")
    keys = {name_of(node): node.get("description", {}).get("value", "") for node in with_role(nodes, "button")}
    if "J、Q、K" not in keys[SUIT_BUTTONS[1]] or "S、H、D、C" not in keys[RANK_BUTTONS[0]]:
        fail(f"the row and column buttons do not tell their keys: {keys[SUIT_BUTTONS[1]]!r}, {keys[RANK_BUTTONS[0]]!r}")
    if with_role(nodes, "Canvas"):
        fail("a canvas, which tells nothing, is offered to assistive technology")

    # A screen reader's clicks on the page's elements act on the window.
    activate_element(browser, CARD_NAMES[13])
    activate_element(browser, RANK_BUTTONS[2])
    marked = sorted([13, 2, 15, 28, 41])
    page.expect_yellow(marked, "after the page's heart ace and 3 column")
    checked = until(lambda: [CARD_NAMES.index(name_of(node)) for node in with_role(accessible_nodes(browser), "checkbox")
                             if is_checked(node)], lambda checked: checked == marked)
    if checked != marked:
        fail(f"after the page's heart ace and 3 column, the checked boxes are {checked}")

    check_keyboard_alone(browser, page, url)
    check_message_box(browser, page)
    check_touch(browser, page, url)


def check_keyboard_alone(browser, page, url):
    page.load(url)
    stops = []
    for stop in TAB_ORDER:
        stops.append(focus_comes_to(browser, stop))
        press(page, "Tab")
    if stops != TAB_ORDER:
        fail(f"Tab goes {stops}")

    page.load(url)
    press(page, "Tab")
    press(page, "Space")
    said = announcement_comes(browser, lambda said: said == "ハートの行、13 枚のうち 13 枚に印")
    if said != "ハートの行、13 枚のうち 13 枚に印":
        fail(f"Space on the hearts button announces {said!r}")
    # A rank's key on a suit's button: that one card, twice, each time said.
    for wanted in ("ハートの5 の印なし", "ハートの5 に印"):
        page.type_text("5")
        said = announcement_comes(browser, lambda said: said == wanted)
        if said != wanted:
            fail(f"5 on the hearts button announces {said!r}, not {wanted!r}")
    if focused_name(browser) != SUIT_BUTTONS[1]:
        fail(f"after 5 on the hearts button the focus is on {focused_name(browser)}")
    for _ in range(len(SUIT_BUTTONS) - 1 + len(RANK_BUTTONS) + 1):
        press(page, "Tab")
    for key in ("ArrowDown", "ArrowRight", "ArrowDown"):
        press(page, key)
    if focus_comes_to(browser, "ダイヤの2") != "ダイヤの2":
        fail(f"down, right, down from the grid's first card reaches {focused_name(browser)}")
    press(page, "Space")
    page.expect_yellow(list(range(13, 26)) + [27], "Space on the hearts button and the diamond 2")
    press(page, "Tab")
    if focus_comes_to(browser, COUNT_FIELD) != COUNT_FIELD:
        fail(f"Tab from the grid reaches {focused_name(browser)}")
    page.type_text("1000")
    press(page, "Tab")
    browser.evaluate("window.announcements = 0; new MutationObserver(() => ++window.announcements)"
                     ".observe(document.getElementById('announcement'),"
                     " { childList: true, characterData: true, subtree: true })")
    press(page, "Enter")
    said = announcement_comes(browser, lambda said: said.startswith("試行回数 1000 合致件数 "))
    if not said.startswith("試行回数 1000 合致件数 "):
        fail(f"after a run of 1000 from the keyboard the page announces {said!r}")
    # A second announcement would come within the frames after the first.
    browser.next_frames()
    if browser.evaluate("window.announcements") != 1:
        fail(f"the page announced {browser.evaluate('window.announcements')} times for one run")
    if focused_name(browser) != RUN_NAME:
        fail(f"after the run the focus is on {focused_name(browser)}")


def check_message_box(browser, page):
    """A refused count typed into the page's field: the box, read and closed from the keyboard."""
    before = page.shot()
    page.key("Tab", "Tab", 9, modifiers=8)
    if focus_comes_to(browser, COUNT_FIELD) != COUNT_FIELD:
        fail(f"Shift+Tab from the run button reaches {focused_name(browser)}")
    page.type_text("abc")
    press(page, "Tab")
    press(page, "Enter")
    browser.until(BOX_UP, "a message box for a refused count from its field, OK focused")
    if page.shot().region(*MESSAGE_BOX) == before.region(*MESSAGE_BOX):
        fail("a refused count from the page's field brings up no message box on screen")
    alerts = with_role(accessible_nodes(browser), "alert")
    said = browser.evaluate(f"document.querySelector('{BOX} [role=alert]')?.textContent")
    if len(alerts) != 1 or not said or not said.startswith("Velkaro") or "「abc」" not in said:
        fail(f"the message box holds no one alert of its title and sentence: {alerts}, {said!r}")
    if focused_name(browser) != "OK":
        fail(f"the message box reads {said!r}, with the focus on {focused_name(browser)}")
    press(page, "Enter")
    browser.until(BOX_GONE, "close its message box on Enter on OK")
    if page.shot().region(*MESSAGE_BOX) != before.region(*MESSAGE_BOX):
        fail("Enter on the message box's OK leaves it on screen")
    if with_role(accessible_nodes(browser), "alert") or focus_comes_to(browser, RUN_NAME) != RUN_NAME:
        fail(f"after the message box closed the focus is on {focused_name(browser)}")


def tap(browser, page, place):
    x, y = page.origin[0] + place[0], page.origin[1] + place[1]
    browser.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    browser.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def check_touch(browser, page, url):
    """A tablet: taps act as clicks, and a tap on the count box gives a numeric text field the focus,
    which brings up the on-screen keyboard."""
    browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    try:
        page.load(url)
        tap(browser, page, SPADES)
        page.expect_yellow(list(range(13)), "a tap on the spades")
        tap(browser, page, TEXT1)
        field = until(lambda: browser.evaluate("(() => { const e = document.activeElement;"
                                               f" return [e.tagName, e.inputMode, {NAME_OF}(e)]; }})()"),
                      lambda field: field == ["INPUT", "numeric", COUNT_FIELD])
        if field != ["INPUT", "numeric", COUNT_FIELD]:
            fail(f"a tap on the count box focuses {field}, not a numeric text field")
        # The tap put the caret where it touched, as a click does.
        page.replace_text("7")
        tap(browser, page, RUN)
        said = announcement_comes(browser, lambda said: said.startswith("試行回数 7 "))
        if not said.startswith("試行回数 7 "):
            fail(f"after a tap on the count box, 7 typed and a tap on the run button, the page announces {said!r}")
    finally:
        browser.send("Emulation.setTouchEmulationEnabled", enabled=False)


def check_paste(browser, page, url, shapes):
    """A count pasted with Ctrl+V arrives in the count box and goes through the
    conversion a typed one does, or one pasted on the desktop: a number runs, a
    refused text brings the message box and leaves the results as they were,
    and a line break counts as the window's box counts it."""
    browser.send("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    page.load(url)

    def paste(text, held=None):
        """held: what the field then holds, where it is not the text itself."""
        page.click(TEXT1)
        browser.evaluate(f"navigator.clipboard.writeText({json.dumps(text)})")
        page.key("a", "KeyA", 65, modifiers=2, commands=["selectAll"])
        page.key("v", "KeyV", 86, modifiers=2, commands=["paste"])
        shown = until(lambda: browser.evaluate("document.querySelector('#window input').value"),
                      lambda shown: shown == (held or text))
        if shown != (held or text):
            fail(f"a paste of {text!r} leaves the count box holding {shown!r}")

    def refused(text, held, named):
        before = page.shot()
        paste(text, held)
        page.click(RUN)
        browser.until(BOX_UP, f"a message box for a pasted {text!r}, OK focused")
        said = browser.evaluate(f"document.querySelector('{BOX}')?.textContent")
        if not said or f"「{named}」" not in said:
            fail(f"a pasted {text!r} brings the message box {said!r}")
        if browser.evaluate(f"document.querySelector('{BOX} p').children.length"):
            fail(f"a pasted {text!r} became markup in the message box")
        if page.shot().region(*look.places.rect("Frame1")) != before.region(*look.places.rect("Frame1")):
            fail(f"a pasted {text!r} changes the results")
        dismiss_message_box(browser, page)

    paste("250")
    page.click(RUN)
    page.wait_for_count(shapes, "250")
    refused("12abc", None, "12abc")
    # As the window's box keeps a line break: blanks around the count, refused inside it.
    paste("30\r\n", "30\t\t")
    page.click(RUN)
    page.wait_for_count(shapes, "30")
    refused("1\n0", "1\t0", "1\ufffd0")
    # Shown as text, never read as markup.
    refused("<img src=x>", None, "<img src=x>")
