#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Checks the browser zip as a user meets it: unpacked into a fresh folder,
served from loopback, opened in headless Chromium, clicked and typed into
through the DevTools protocol, and read back from screenshots of the canvas.

    check_web_zip.py ZIP [SCREENSHOT]   SCREENSHOT: where to keep the page's picture
    check_web_zip.py --single-file HTML the same checks on the page made one file, opened from disk
"""
import itertools
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_look as look  # noqa: E402
from chromium_page import ACES, HEARTS, WINDOW, Browser, Page, Server, fail, unpack_page  # noqa: E402

CAPTIONS = {  # label: (x, y, width, height) in the window, characters shown
    "Label5": ((12 + 12, 252 + 24, 73, 17), 4),
    "Label2": ((12 + 204, 252 + 24, 73, 17), 4),
    "Label4": ((12 + 408, 252 + 24, 41, 17), 2),
    "Label1": ((52, 224, 53, 13), 4),
}
RUN_BUTTON = (404 + 4, 220 + 4, 169 - 8, 25 - 8)  # inside its bevel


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
        check(browser, Page(browser, scratch), url, allowed, keep)
        check_every_zoom(browser, Page(browser, scratch), url)
    finally:
        browser.close()
    print(f"{what}: window drawn; hearts marked yellow; 1000 trials shown; refused count boxed and kept;"
          " counts rising during a long run; real glyphs; nothing stored, nothing asked outside the folder;"
          " drawn right at every zoom and whole on a phone")


def check_licences_in_page(browser, page, url):
    """The single file carries the licences at its foot, unpacked when opened."""
    browser.send("Page.enable")
    browser.send("Page.navigate", url=url)
    wait_until_drawn(page)
    browser.evaluate("document.getElementById('licences').open = true")
    time.sleep(1)
    texts = browser.evaluate("[...document.querySelectorAll('#licences pre')].map(p => p.textContent)")
    wanted = ("Permission is hereby granted", "GNU LESSER GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007",
              "Upstream-Name: qtbase-everywhere-src", "SIL OPEN FONT LICENSE", "emscripten", "Using a changed Qt")
    missing = [text for text in wanted if not any(text in licence for licence in texts)]
    if missing:
        fail(f"the single file's licences lack {missing}")
    if not browser.evaluate("!!document.querySelector('#licences a[download$=\"-source.tar.gz\"]')"):
        fail("the single file does not carry Velkaro's source")


def check(browser, page, url, allowed, keep):
    browser.send("Page.enable")
    browser.send("Network.enable")
    browser.send("Page.navigate", url=url)
    wait_until_drawn(page)

    if browser.evaluate("document.title") != "Velkaro":
        fail(f"the page's title is {browser.evaluate('document.title')!r}")
    start = page.shot(name="start")
    if start.cards_showing(look.YELLOW) or len(start.cards_showing(look.LIGHT_GREY)) != 52:
        fail("the window does not start with 52 light grey cards")

    page.click(HEARTS)
    hearts = page.shot()
    if hearts.cards_showing(look.YELLOW) != list(range(13, 26)):
        fail(f"after a click on the hearts, the yellow cards are {hearts.cards_showing(look.YELLOW)}")
    page.click(ACES)

    # The digits as the trial label draws them, from runs of one to nine trials.
    digit_cells = {"0": start.trial_label()}
    for digit in "123456789":
        page.run(digit)
        time.sleep(0.3)
        digit_cells[digit] = page.shot().trial_label()
    faces = look.digit_faces(digit_cells)

    page.run("1000")
    page.wait_for_count(faces, "1000")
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

    # A long run: successive looks show the count rising, frame after frame.
    page.run("32767")
    seen = []
    deadline = time.monotonic() + 120
    while (not seen or seen[-1] != "32767") and time.monotonic() < deadline:
        shown = look.read_count(page.shot().trial_label(), faces)
        if shown is not None:
            seen.append(shown)
    counts = [int(text) for text in seen]
    if not counts or counts[-1] != 32767:
        fail(f"the long run did not come to show 32767: {seen[-5:]}")
    if counts != sorted(counts) or len(set(counts)) < 4:
        fail(f"the counts shown during the long run do not rise: {seen}")

    stored = browser.evaluate(
        "(async () => localStorage.length + sessionStorage.length + document.cookie.length"
        " + (await indexedDB.databases()).length)()")
    if stored != 0:
        fail(f"the page stored something ({stored})")
    requested = [event["params"]["request"]["url"] for event in browser.events
                 if event.get("method") == "Network.requestWillBeSent"]
    outside = [address for address in requested
               if not address.startswith(allowed) and not address.startswith(("blob:", "data:"))]
    if outside:
        fail(f"the page asked for what is not in its folder: {outside}")
    print(f"web zip: {len(counts)} looks during the long run, counts {counts[0]} ... {counts[-1]}")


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
