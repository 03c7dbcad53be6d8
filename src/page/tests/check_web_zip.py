#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Checks the browser zip as a user meets it: unpacked into a fresh folder,
served from loopback, opened in headless Chromium, clicked and typed into
through the DevTools protocol, and read back from screenshots of the window.

The page's elements are checked as assistive technology, the keyboard alone
and touch meet them: the accessibility tree Chromium builds, Tab and the arrow
keys, taps. The page as it arrives, or cannot, is page_arrival.py's; the app's
manifest and icons page_app.py's.

    check_web_zip.py ZIP [SCREENSHOT]   SCREENSHOT: where to keep the page's picture
    check_web_zip.py --single-file HTML the same checks on the page made one file, opened from disk
"""
import itertools
import json
import os
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [here, os.path.join(here, "..", "..", "..", "dist", "tests")]
import window_look as look  # noqa: E402
from chromium_page import (ACES, HEARTS, RUN, TEXT1, WEBGL_OFFERED, WINDOW, Browser, Page, Server, fail,  # noqa: E402
                           unpack_page)
from installed_page import Failure, check_later_visits  # noqa: E402
from page_app import check_manifest  # noqa: E402
from page_arrival import card_marks, check_early_input, check_input_in_order, check_what_keeps_it_closed  # noqa: E402
from window_description import (ALL_BUTTON, CARD_NAMES, CONTROLS, COUNT_FIELD, RANK_BUTTONS, RUN_NAME,  # noqa: E402
                                SUIT_BUTTONS, TAB_ORDER, rect)

# The captions read from screenshots, with the characters each shows.
CAPTIONS = {label: (rect(label), len(CONTROLS[label]["name"])) for label in ("Label5", "Label2", "Label4", "Label1")}
RUN_BUTTON = (lambda x, y, width, height, bevel=4: (x + bevel, y + bevel, width - 2 * bevel, height - 2 * bevel))(
    *rect("SSCommand1"))  # inside its bevel
SPADES = look.places.centre("Suit(0)")
MESSAGE_BOX = (140, 80, 300, 100)  # where the message box comes, over the window's middle
BOX = "#window .message-box"  # the message box's element
# The name the page gives an element: its label, the text of the element that labels it, or its own.
NAME_OF = ("((e) => e.getAttribute('aria-label') || (e.hasAttribute('aria-labelledby')"
           " ? document.getElementById(e.getAttribute('aria-labelledby')).textContent : e.textContent))")


def ink_cells(shot, area, characters):
    """The caption's ink, cut into one cell per character."""
    cells = [[sum(pixel) < 300 for pixel in row] for row in shot.region(*area)]
    inked = [x for x in range(len(cells[0])) if any(row[x] for row in cells)]
    if not inked:
        return []
    left, right = inked[0], inked[-1] + 1
    width = (right - left) / characters
    return [look.columns(cells, round(left + i * width), round(left + (i + 1) * width)) for i in range(characters)]


def has_real_glyphs(shot, area, characters):
    """A font without the characters draws the same empty box for each of them."""
    cells = ink_cells(shot, area, characters)
    if len(cells) != characters:
        return False
    return all(a != b for a, b in itertools.combinations(cells, 2))


def main():
    scratch = tempfile.mkdtemp(prefix="velkaro-web-")
    browser = Browser(os.path.join(scratch, "profile"))
    try:
        if sys.argv[1] == "--single-file":
            # Opened from disk, the page may ask for nothing but itself.
            url = "file://" + os.path.abspath(sys.argv[2])
            what, keep, allowed = "single file", None, url
            check_licences_in_page(browser, Page(browser, scratch), url)
        else:
            server = Server(unpack_page(sys.argv[1], scratch))
            url = server.url + "index.html"
            what, keep, allowed = "web zip", sys.argv[2] if len(sys.argv) > 2 else None, server.url
        shapes = check(browser, Page(browser, scratch), url, allowed, keep)
        check_elements(browser, Page(browser, scratch), url, shapes)
        check_every_zoom(browser, Page(browser, scratch), url)
        check_colour_schemes(browser, Page(browser, scratch), url, shapes)
        check_paste(browser, Page(browser, scratch), url, shapes)
    finally:
        browser.close()
    check_without_webgl(os.path.join(scratch, "profile-without-webgl"), url, shapes)
    app = ""
    if sys.argv[1] != "--single-file":
        check_what_keeps_it_closed(sys.argv[1], os.path.join(scratch, "closed"))
        check_early_input(os.path.join(scratch, "profile-early"), url)
        check_input_in_order(os.path.join(scratch, "profile-in-order"), sys.argv[1], url)
        check_in_a_frame(server)
        check_installed_app(sys.argv[1], os.path.join(scratch, "app"), shapes)
        app = ("; without JavaScript, WebAssembly or its core, the reason said in Japanese and no window;"
               " clicks and keys made while the page arrived, acted on;"
               " what is done during a run and while the core arrives, taken after it in order;"
               " in another site's frame of 400 x 260, the whole window scaled to fit, clicked and keyed there;"
               " an app to install, its manifest and icons, the heart; opened with the server gone,"
               " 1000 trials run there; a new release in by the second visit, the old one's cache gone")
    print(f"{what}: window drawn; hearts marked yellow; 1000 trials shown; refused count boxed and kept;"
          " counts rising during a long run; real glyphs; nothing stored, nothing asked outside the folder;"
          " drawn right at every zoom and whole on a phone; readable under a dark scheme and forced colours,"
          " also when the scheme changes mid-run; a count pasted with Ctrl+V run or refused as a typed one;"
          " the elements named as on the desktop, their actions, the keyboard alone, touch and the message box;"
          f" the same window and a run without WebGL{app}")


class ChromiumSite:
    """The page in Chromium, as installed_page.check_later_visits drives it."""

    def __init__(self, browser, page, shapes):
        self.browser, self.page, self.shapes = browser, page, shapes

    def load(self, url):
        load(self.browser, self.page, url)

    def evaluate(self, expression):
        return self.browser.evaluate(expression)

    def run_thousand(self):
        self.page.run("1000")
        self.page.wait_for_count(self.shapes, "1000")


def check_installed_app(zip_path, scratch, shapes):
    """The page as an app: Chromium finds it installable, its icons are the heart, and
    its worker keeps it for visits without the server and brings it new releases.
    The server tells the browser to keep no copy of its own, so that only the
    worker can open the page once the server is gone. Where there is an X server,
    the page in an app's window of its own is drawn right at every zoom too."""
    folder = unpack_page(zip_path, scratch)
    server = Server(folder, cache_control="no-store")
    browser = Browser(os.path.join(scratch, "profile"))
    try:
        browser.send("Page.enable")
        check_later_visits(ChromiumSite(browser, Page(browser, scratch), shapes), server, folder)
        check_manifest(browser, folder, server.url, scratch)
    except Failure as failure:
        fail(str(failure))
    finally:
        browser.close()
    if os.environ.get("DISPLAY"):
        window = Browser(os.path.join(scratch, "profile-window"), app=server.url)
        try:
            check_every_zoom(window, Page(window, scratch), server.url)
        finally:
            window.close()
    server.stop()


def check_without_webgl(profile, url, shapes):
    """Where the browser offers no WebGL (a GPU it will not use, a remote desktop), the page
    starts all the same: the window drawn, a click that marks, a run that counts."""
    browser = Browser(profile, webgl=False)
    try:
        if browser.evaluate(WEBGL_OFFERED):
            fail("Chromium with its 3D APIs off still offers WebGL: the check would show nothing")
        page = Page(browser, os.path.dirname(profile))
        browser.send("Page.navigate", url=url)
        wait_until_drawn(page)
        start = page.shot()
        if start.cards_showing(look.YELLOW) or len(start.cards_showing(look.LIGHT_GREY)) != 52:
            fail("without WebGL the window does not start with 52 light grey cards")
        page.click(HEARTS)
        page.expect_yellow(list(range(13, 26)), "without WebGL, after a click on the hearts")
        page.run("100")
        page.wait_for_count(shapes, "100")
    finally:
        browser.close()


# Another site's page, as a school's learning platform embeds Velkaro.
FRAMING_PAGE = ('<!doctype html><html lang="en"><head><meta charset="utf-8"><title>A course</title></head>'
                '<body style="margin:8px"><h1 style="margin:0 0 8px;font-size:16px">Probability</h1>'
                '<iframe title="Velkaro" src="{url}" width="400" height="260" style="border:1px solid #888">'
                '</iframe></body></html>')


def frame_context(browser, seconds=30):
    """The framed page's first frame, once it has loaded: its id and an isolated
    world's context there, in which to evaluate."""
    deadline = time.monotonic() + seconds
    frame = None
    while frame is None and time.monotonic() < deadline:
        children = browser.send("Page.getFrameTree")["frameTree"].get("childFrames", [])
        frame = children[0]["frame"]["id"] if children else None
        time.sleep(0.2)
    if frame is None:
        fail("the framing page shows no frame")
    context = browser.send("Page.createIsolatedWorld", frameId=frame)["executionContextId"]
    while not browser.evaluate("document.readyState === 'complete'", context) and time.monotonic() < deadline:
        time.sleep(0.2)
    return frame, context


def check_in_a_frame(server):
    """In a 400 x 260 frame of a page from another origin: every control inside
    the frame, nothing to scroll, a click and the keyboard work there."""
    scratch = tempfile.mkdtemp(prefix="velkaro-frame-")
    with open(os.path.join(scratch, "course.html"), "w", encoding="utf-8") as course:
        course.write(FRAMING_PAGE.format(url=server.url + "index.html"))
    host = Server(scratch)  # another port: another origin
    browser = Browser(os.path.join(scratch, "profile"))
    try:
        browser.send("Page.enable")
        browser.send("Page.navigate", url=host.url + "course.html")
        frame, context = frame_context(browser)

        def inside(expression):
            return browser.evaluate(expression, context)
        time.sleep(0.5)
        outside = inside("[...document.querySelectorAll('[data-name]')].filter((e) => { const r ="
                         " e.getBoundingClientRect(); return r.left < 0 || r.top < 0 || r.right > innerWidth + 0.5"
                         " || r.bottom > innerHeight + 0.5; }).map((e) => e.dataset.name)")
        scrolls = inside("[document.documentElement.scrollWidth > innerWidth,"
                         " document.documentElement.scrollHeight > innerHeight]")
        if outside or any(scrolls):
            fail(f"in a 400 x 260 frame, {outside} lie outside it; it scrolls sideways, down: {scrolls}")
        offset = browser.evaluate("(r => [r.x + 1, r.y + 1])(document.querySelector('iframe').getBoundingClientRect())")
        hearts = inside("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                        "(document.querySelector('[data-name=\"Suit(1)\"]').getBoundingClientRect())")
        for kind in ("mousePressed", "mouseReleased"):
            browser.send("Input.dispatchMouseEvent", type=kind, x=offset[0] + hearts[0], y=offset[1] + hearts[1],
                         button="left", clickCount=1)
        # What a screen reader finds inside the frame: the window's controls by name.
        nodes = [node for node in browser.send("Accessibility.getFullAXTree", frameId=frame)["nodes"]
                 if not node.get("ignored")]
        buttons = [name_of(node) for node in with_role(nodes, "button")]
        boxes = [name_of(node) for node in with_role(nodes, "checkbox")]
        if buttons != SUIT_BUTTONS + RANK_BUTTONS + [ALL_BUTTON, RUN_NAME] or boxes != CARD_NAMES:
            fail(f"in a frame a screen reader finds the buttons {buttons} and the check boxes {boxes}")
        page = Page(browser, scratch)
        page.key("Tab", "Tab", 9)
        page.key(" ", "Space", 32, " ")
        time.sleep(0.5)
        if card_marks(browser, context) != list(range(13, 39)):
            fail(f"in a frame, a click on the hearts and Tab, Space: the marked cards are"
                 f" {card_marks(browser, context)}")
    finally:
        browser.close()
        host.stop()


def check_licences_in_page(browser, page, url):
    """The single file carries the licences at its foot, unpacked when opened."""
    browser.send("Page.enable")
    browser.send("Page.navigate", url=url)
    wait_until_drawn(page)
    browser.evaluate("document.getElementById('licences').open = true")
    time.sleep(1)
    texts = browser.evaluate("[...document.querySelectorAll('#licences pre')].map(p => p.textContent)")
    wanted = ("Permission is hereby granted", "SIL OPEN FONT LICENSE", "emscripten", "velkaro.wasm")
    missing = [text for text in wanted if not any(text in licence for licence in texts)]
    if missing:
        fail(f"the single file's licences lack {missing}")
    # What it does not bring, it carries no licence of.
    if any("GENERAL PUBLIC LICENSE" in licence or "qtbase" in licence for licence in texts):
        fail("the single file carries licences of what it does not bring")


def check(browser, page, url, allowed, keep):
    browser.send("Page.enable")
    browser.send("Network.enable")
    browser.send("Page.navigate", url=url)
    wait_until_drawn(page)

    if browser.evaluate("document.title") != "Velkaro":
        fail(f"the page's title is {browser.evaluate('document.title')!r}")
    # What a search engine, or a school's link preview, shows under the title.
    if "確率" not in (browser.evaluate("document.querySelector('meta[name=description]')?.content") or ""):
        fail("the page has no description of itself")
    start = page.shot(name="start")
    if start.cards_showing(look.YELLOW) or len(start.cards_showing(look.LIGHT_GREY)) != 52:
        fail("the window does not start with 52 light grey cards")

    page.click(HEARTS)
    page.expect_yellow(list(range(13, 26)), "after a click on the hearts")
    page.click(ACES)

    # The digits as the trial label draws them, from runs of one to nine trials.
    digit_cells = {"0": start.trial_label()}
    for digit in "123456789":
        page.run(digit)
        time.sleep(0.3)
        digit_cells[digit] = page.shot().trial_label()
    shapes = look.digit_shapes(digit_cells)

    page.run("1000")
    page.wait_for_count(shapes, "1000")
    thousand = page.shot()
    if keep:
        page.shot(margin=24, name="page")
        subprocess.run(["convert", os.path.join(page.scratch, "page.png"), keep], check=True)

    for label, (area, characters) in CAPTIONS.items():
        if not has_real_glyphs(thousand, area, characters):
            fail(f"{label} shows no real glyphs")
    run_cells = ink_cells(thousand, RUN_BUTTON, 2)
    if len(run_cells) != 2 or run_cells[0] == run_cells[1]:
        fail("the run button's caption shows no real glyphs")

    # A refused count: the box comes, names the range, and goes; nothing changes.
    page.run("abc")
    time.sleep(0.5)
    boxed = page.shot()
    if boxed.region(0, 0, *WINDOW) == thousand.region(0, 0, *WINDOW):
        fail("a refused count brings up no message box")
    page.key("Enter", "Enter", 13)
    time.sleep(0.5)
    after = page.shot()
    for area in ((0, 0, WINDOW[0], 200), (12, 252, 569, 57)):
        if after.region(*area) != thousand.region(*area):
            fail(f"a refused count changed what the window shows at {area}")

    # A long run: the frames on screen show the count rising, frame after frame.
    def count(window):
        return look.read_count(window.trial_label(), shapes)
    frames = page.frames_during(lambda: page.run("32767"), lambda window: count(window) == "32767")
    seen = [shown for shown in map(count, frames) if shown is not None]
    # From the first frame of the run on: before it, the last run's count.
    counts = [int(text) for text in itertools.dropwhile(lambda shown: shown == seen[0], seen)] if seen else []
    if not counts or counts[-1] != 32767:
        fail(f"the long run did not come to show 32767: {seen[-5:]}")
    if counts != sorted(counts) or len(set(counts)) < 4:
        fail(f"the counts shown during the long run do not rise frame after frame: {seen}")

    stored = browser.evaluate(
        "(async () => localStorage.length + sessionStorage.length + document.cookie.length"
        " + (await indexedDB.databases()).length)()")
    if stored != 0:
        fail(f"the page stored something ({stored})")
    requests = [event["params"]["request"] for event in browser.events
                if event.get("method") == "Network.requestWillBeSent"]
    # It only reads: a request that sends something would be another method.
    sending = [f"{request['method']} {request['url']}" for request in requests if request["method"] != "GET"]
    if sending:
        fail(f"the page sent something: {sending}")
    requested = [request["url"] for request in requests]
    outside = [address for address in requested
               if not address.startswith(allowed) and not address.startswith(("blob:", "data:"))]
    if outside:
        fail(f"the page asked for what is not in its folder: {outside}")
    print(f"web zip: {len(counts)} frames of the long run, counts {counts[0]} ... {counts[-1]}")
    return shapes


def accessible_nodes(browser):
    return [node for node in browser.send("Accessibility.getFullAXTree")["nodes"] if not node.get("ignored")]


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


def activate_element(browser, name):
    """A screen reader's activation: a click on the element itself, not at a place on the screen."""
    if not browser.evaluate(
            "(() => { const e = [...document.querySelectorAll('#window button, #window [role=checkbox]')]"
            f".find((e) => {NAME_OF}(e) === {name!r});"
            " if (e) e.click(); return !!e; })()"):
        fail(f"the page has no element named {name}")
    time.sleep(0.4)


def press(page, key):
    codes = {"Tab": ("Tab", 9), "Space": (" ", 32), "Enter": ("Enter", 13), "ArrowDown": ("ArrowDown", 40),
             "ArrowRight": ("ArrowRight", 39)}
    name, virtual_key = codes[key]
    page.key(name, key, virtual_key, " " if key == "Space" else None)
    time.sleep(0.1)


def announced(browser):
    """What the page's live region says last, as a screen reader speaks it."""
    return browser.evaluate("document.getElementById('announcement').textContent").strip()


def load(browser, page, url):
    browser.send("Page.navigate", url=url)
    time.sleep(0.5)
    wait_until_drawn(page)
    time.sleep(0.3)


def check_elements(browser, page, url, shapes):
    """The page's elements are the window's controls: what a screen reader finds,
    what its actions do, the keyboard alone, touch, and the message box."""
    load(browser, page, url)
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
    time.sleep(0.3)
    marked = sorted([13, 2, 15, 28, 41])
    if page.shot().cards_showing(look.YELLOW) != marked:
        fail(f"after the page's heart ace and 3 column, the yellow cards are {page.shot().cards_showing(look.YELLOW)}")
    checked = [CARD_NAMES.index(name_of(node)) for node in with_role(accessible_nodes(browser), "checkbox")
               if is_checked(node)]
    if checked != marked:
        fail(f"after the page's heart ace and 3 column, the checked boxes are {checked}")

    check_keyboard_alone(browser, page, url, shapes)
    check_message_box(browser, page)
    check_touch(browser, page, url)


def check_keyboard_alone(browser, page, url, shapes):
    load(browser, page, url)
    stops = []
    for _ in TAB_ORDER:
        stops.append(focused_name(browser))
        press(page, "Tab")
    if stops != TAB_ORDER:
        fail(f"Tab goes {stops}")

    load(browser, page, url)
    press(page, "Tab")
    press(page, "Space")
    time.sleep(0.3)
    if announced(browser) != "ハートの行、13 枚のうち 13 枚に印":
        fail(f"Space on the hearts button announces {announced(browser)!r}")
    # A rank's key on a suit's button: that one card, twice, each time said.
    for said in ("ハートの5 の印なし", "ハートの5 に印"):
        page.type_text("5")
        time.sleep(0.3)
        if announced(browser) != said:
            fail(f"5 on the hearts button announces {announced(browser)!r}, not {said!r}")
    if focused_name(browser) != SUIT_BUTTONS[1]:
        fail(f"after 5 on the hearts button the focus is on {focused_name(browser)}")
    for _ in range(len(SUIT_BUTTONS) - 1 + len(RANK_BUTTONS) + 1):
        press(page, "Tab")
    for key in ("ArrowDown", "ArrowRight", "ArrowDown"):
        press(page, key)
    if focused_name(browser) != "ダイヤの2":
        fail(f"down, right, down from the grid's first card reaches {focused_name(browser)}")
    press(page, "Space")
    time.sleep(0.3)
    if page.shot().cards_showing(look.YELLOW) != list(range(13, 26)) + [27]:
        fail(f"Space on the hearts button and the diamond 2: the yellow cards are"
             f" {page.shot().cards_showing(look.YELLOW)}")
    press(page, "Tab")
    if focused_name(browser) != COUNT_FIELD:
        fail(f"Tab from the grid reaches {focused_name(browser)}")
    page.type_text("1000")
    press(page, "Tab")
    browser.evaluate("window.announcements = 0; new MutationObserver(() => ++window.announcements)"
                     ".observe(document.getElementById('announcement'),"
                     " { childList: true, characterData: true, subtree: true })")
    press(page, "Enter")
    page.wait_for_count(shapes, "1000")
    time.sleep(0.3)
    if not announced(browser).startswith("試行回数 1000 合致件数 "):
        fail(f"after a run of 1000 from the keyboard the page announces {announced(browser)!r}")
    if browser.evaluate("window.announcements") != 1:
        fail(f"the page announced {browser.evaluate('window.announcements')} times for one run")
    if focused_name(browser) != RUN_NAME:
        fail(f"after the run the focus is on {focused_name(browser)}")


def check_message_box(browser, page):
    """A refused count typed into the page's field: the box, read and closed from the keyboard."""
    before = page.shot()
    page.key("Tab", "Tab", 9, modifiers=8)
    time.sleep(0.1)
    if focused_name(browser) != COUNT_FIELD:
        fail(f"Shift+Tab from the run button reaches {focused_name(browser)}")
    page.type_text("abc")
    press(page, "Tab")
    press(page, "Enter")
    time.sleep(0.5)
    if page.shot().region(*MESSAGE_BOX) == before.region(*MESSAGE_BOX):
        fail("a refused count from the page's field brings up no message box")
    alerts = with_role(accessible_nodes(browser), "alert")
    said = browser.evaluate(f"document.querySelector('{BOX} [role=alert]')?.textContent")
    if len(alerts) != 1 or not said or not said.startswith("Velkaro") or "「abc」" not in said:
        fail(f"the message box holds no one alert of its title and sentence: {alerts}, {said!r}")
    if focused_name(browser) != "OK":
        fail(f"the message box reads {said!r}, with the focus on {focused_name(browser)}")
    press(page, "Enter")
    time.sleep(0.5)
    if page.shot().region(*MESSAGE_BOX) != before.region(*MESSAGE_BOX):
        fail("Enter on the message box's OK leaves it open")
    if with_role(accessible_nodes(browser), "alert") or focused_name(browser) != RUN_NAME:
        fail(f"after the message box closed the focus is on {focused_name(browser)}")


def tap(browser, page, place):
    x, y = page.origin[0] + place[0], page.origin[1] + place[1]
    browser.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    browser.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(0.3)


def check_touch(browser, page, url):
    """A tablet: taps act as clicks, and a tap on the count box gives a numeric text field the focus,
    which brings up the on-screen keyboard."""
    browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    try:
        load(browser, page, url)
        tap(browser, page, SPADES)
        if page.shot().cards_showing(look.YELLOW) != list(range(13)):
            fail(f"a tap on the spades: the yellow cards are {page.shot().cards_showing(look.YELLOW)}")
        tap(browser, page, TEXT1)
        field = browser.evaluate("(() => { const e = document.activeElement;"
                                 f" return [e.tagName, e.inputMode, {NAME_OF}(e)]; }})()")
        if field != ["INPUT", "numeric", COUNT_FIELD]:
            fail(f"a tap on the count box focuses {field}, not a numeric text field")
        # The tap put the caret where it touched, as a click does.
        page.replace_text("7")
        tap(browser, page, RUN)
        time.sleep(0.5)
        if not announced(browser).startswith("試行回数 7 "):
            fail(f"after a tap on the count box, 7 typed and a tap on the run button, the page announces"
                 f" {announced(browser)!r}")
    finally:
        browser.send("Emulation.setTouchEmulationEnabled", enabled=False)


def wait_until_drawn(page):
    deadline = time.monotonic() + 60
    while not page.find_window() or look.LIGHT_GREY not in sum(page.shot().region(70, 60, 20, 20), []):
        if time.monotonic() > deadline:
            fail(f"the window is not drawn within a minute at a device pixel ratio of {page.ratio}")
        time.sleep(0.2)


def verify_hearts_marked(page, when):
    shot = page.shot()
    yellow, grey = shot.cards_showing(look.YELLOW), shot.cards_showing(look.LIGHT_GREY)
    if yellow != list(range(13, 26)) or len(grey) != 39:
        fail(f"{when}: the cards are not drawn right: yellow {yellow}, {len(grey)} light grey")


def emulate(browser, page, ratio, width=800, height=600, mobile=False, url=None):
    """Has the browser emulate a screen; given the page's address, loads it afresh there."""
    page.ratio = ratio
    browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                 mobile=mobile)
    if url:
        browser.send("Page.navigate", url=url)
        time.sleep(0.5)
        wait_until_drawn(page)


def dismiss_message_box(browser, page):
    """A click on the message box's OK, where its element lies."""
    ok = browser.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                          f"(document.querySelector('{BOX} button').getBoundingClientRect())")
    page.click((ok[0] - page.origin[0], ok[1] - page.origin[1]))
    time.sleep(0.5)


# The media features of a pupil's colour scheme: the desktop's dark mode, and a
# contrast theme whose colours the browser forces on the page's own elements.
SCHEMES = {"a dark scheme": [{"name": "prefers-color-scheme", "value": "dark"}],
           "forced colours": [{"name": "forced-colors", "value": "active"},
                              {"name": "prefers-color-scheme", "value": "dark"}]}


def verify_face(page, what, expected_yellow=()):
    """Every picture and text stands out from its ground, and the cards show
    their three states apart: the marked yellow, the rest light grey."""
    shot = page.shot()
    failures = look.face_failures(shot)
    if failures:
        fail(f"{what}: " + "; ".join(failures))
    yellow = list(expected_yellow)
    grey = [card for card in range(52) if card not in yellow]
    if shot.cards_showing(look.YELLOW) != yellow or shot.cards_showing(look.LIGHT_GREY) != grey:
        fail(f"{what}: the yellow cards are {shot.cards_showing(look.YELLOW)},"
             f" the light grey {shot.cards_showing(look.LIGHT_GREY)}")
    return shot


def check_colour_schemes(browser, page, url, shapes):
    """Under each scheme, as loaded and as changed while a run goes on: the
    window keeps the face it has, and the message box of a refused count too."""
    hearts = list(range(13, 26))
    for scheme, features in SCHEMES.items():
        browser.send("Emulation.setEmulatedMedia", features=features)
        if not browser.evaluate(f"matchMedia('({features[0]['name']}: {features[0]['value']})').matches"):
            fail(f"Chromium does not take {scheme}: the check would show nothing")
        load(browser, page, url)
        verify_face(page, f"under {scheme}")
        page.click(HEARTS)
        page.expect_yellow(hearts, f"under {scheme}, after a click on the hearts")
        before = page.shot()
        page.run("abc")
        time.sleep(0.8)
        box = page.shot().region(*MESSAGE_BOX)
        if box == before.region(*MESSAGE_BOX):
            fail(f"under {scheme} a refused count brings up no message box")
        ratio, ink, ground = look.text_contrast(box)
        if ratio < 4.5:
            fail(f"under {scheme} the message box's text is {look.hex_colour(ink)} on {look.hex_colour(ground)}:"
                 f" {ratio:.2f} : 1")
        dismiss_message_box(browser, page)
    # The scheme changes mid-run: the run goes on to its end, the marks stay.
    browser.send("Emulation.setEmulatedMedia", features=[])
    load(browser, page, url)
    page.click(HEARTS)
    page.expect_yellow(hearts, "before the scheme changes")
    page.run("3000")
    time.sleep(0.3)
    browser.send("Emulation.setEmulatedMedia", features=SCHEMES["a dark scheme"])
    page.wait_for_count(shapes, "3000")
    verify_face(page, "after the scheme turned dark mid-run", hearts)
    browser.send("Emulation.setEmulatedMedia", features=[])


def check_paste(browser, page, url, shapes):
    """A count pasted with Ctrl+V arrives in the count box and goes through the
    conversion a typed one does, or one pasted on the desktop: a number runs, a
    refused text brings the message box and leaves the results as they were,
    and a line break counts as the window's box counts it."""
    browser.send("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    load(browser, page, url)

    def paste(text, held=None):
        """held: what the field then holds, where it is not the text itself."""
        page.click(TEXT1)
        browser.evaluate(f"navigator.clipboard.writeText({json.dumps(text)})")
        page.key("a", "KeyA", 65, modifiers=2, commands=["selectAll"])
        page.key("v", "KeyV", 86, modifiers=2, commands=["paste"])
        time.sleep(0.3)
        shown = browser.evaluate("document.querySelector('#window input').value")
        if shown != (held or text):
            fail(f"a paste of {text!r} leaves the count box holding {shown!r}")

    def refused(text, held, named):
        before = page.shot()
        paste(text, held)
        page.click(RUN)
        time.sleep(0.8)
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


def check_every_zoom(browser, page, url):
    """A page zoomed out has a device pixel ratio below 1, a high-density screen
    one above: the window is drawn whole, its cards in their places and colours,
    at load and when the ratio changes afterwards. A phone held upright
    (360 × 640) shows the page scaled down: the whole window, nothing cut off,
    no sideways scrolling, drawn right."""
    for ratio in (0.5, 0.75, 0.9, 1, 1.25, 2):
        emulate(browser, page, ratio, url=url)
        page.click(HEARTS)
        time.sleep(0.3)
        verify_hearts_marked(page, f"at a device pixel ratio of {ratio}")
    for ratio in (0.75, 1.5, 0.5):
        emulate(browser, page, ratio)
        time.sleep(1)
        verify_hearts_marked(page, f"after the ratio changed to {ratio}")
    for ratio in (1, 3):
        emulate(browser, page, ratio, width=360, height=640, mobile=True, url=url)
        seen, page_width, right, bottom = browser.evaluate(
            "(() => { const r = document.getElementById('window').getBoundingClientRect();"
            " return [[visualViewport.width, visualViewport.height], document.documentElement.scrollWidth,"
            " r.right, r.bottom]; })()")
        if page_width > seen[0] or right > seen[0] or bottom > seen[1]:
            fail(f"on a phone at ratio {ratio} the window is cut off: {seen} shown of a page {page_width} wide,"
                 f" the window reaching {right} x {bottom}")
        start = page.shot()
        if start.cards_showing(look.YELLOW) or len(start.cards_showing(look.LIGHT_GREY)) != 52:
            fail(f"on a phone at ratio {ratio} the window is not drawn right")
    browser.send("Emulation.clearDeviceMetricsOverride")


if __name__ == "__main__":
    main()
