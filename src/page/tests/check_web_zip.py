#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Checks the browser zip as a user meets it: unpacked into a fresh folder,
served from loopback, opened in headless Chromium, clicked and typed into
through the DevTools protocol, and read back from screenshots of the window.

What assistive technology, the keyboard alone, touch and the clipboard meet
is page_access.py's; how the window looks at every zoom and scheme
page_looks.py's; the page as it arrives, or cannot, page_arrival.py's; the
app's manifest and icons page_app.py's.

    check_web_zip.py ZIP [SCREENSHOT]   SCREENSHOT: where to keep the page's picture
    check_web_zip.py --single-file HTML the same checks on the page made one file, opened from disk
"""
import itertools
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [here, os.path.join(here, "..", "..", "..", "dist", "tests")]
import window_look as look  # noqa: E402
from chromium_page import (ACES, BOX_GONE, BOX_UP, HEARTS, WEBGL_OFFERED, WINDOW, Browser, Page, Server,  # noqa: E402
                           fail, until, unpack_page)
from installed_page import Failure, check_later_visits  # noqa: E402
from page_access import accessible_nodes, check_elements, check_paste, name_of, with_role  # noqa: E402
from page_app import check_manifest, check_served_types  # noqa: E402
from page_arrival import card_marks, check_early_input, check_input_in_order, check_what_keeps_it_closed  # noqa: E402
from page_looks import check_colour_schemes, check_every_zoom, check_real_glyphs  # noqa: E402
from window_description import ALL_BUTTON, CARD_NAMES, RANK_BUTTONS, RUN_NAME, SUIT_BUTTONS  # noqa: E402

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
        check_elements(browser, Page(browser, scratch), url)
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
        self.page.load(url)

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
        check_served_types(server.url)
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
        page.load(url)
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
    def first_frame():
        children = browser.send("Page.getFrameTree")["frameTree"].get("childFrames", [])
        return children[0]["frame"]["id"] if children else None
    frame = until(first_frame, bool, seconds)
    if frame is None:
        fail("the framing page shows no frame")
    context = browser.send("Page.createIsolatedWorld", frameId=frame)["executionContextId"]
    browser.until("document.readyState === 'complete'", "load inside the frame", seconds, context)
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

        def fitted():
            """What lies outside the frame, and whether it scrolls sideways or down."""
            return (inside("[...document.querySelectorAll('[data-name]')].filter((e) => { const r ="
                           " e.getBoundingClientRect(); return r.left < 0 || r.top < 0 || r.right > innerWidth + 0.5"
                           " || r.bottom > innerHeight + 0.5; }).map((e) => e.dataset.name)"),
                    inside("[document.documentElement.scrollWidth > innerWidth,"
                           " document.documentElement.scrollHeight > innerHeight]"))
        # The window scales itself to the frame as its script starts.
        outside, scrolls = until(fitted, lambda seen: not seen[0] and not any(seen[1]))
        if outside or any(scrolls):
            fail(f"in a 400 x 260 frame, {outside} lie outside it; it scrolls sideways, down: {scrolls}")
        offset = browser.evaluate("(r => [r.x + 1, r.y + 1])(document.querySelector('iframe').getBoundingClientRect())")
        hearts = inside("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                        "(document.querySelector('[data-name=\"Suit(1)\"]').getBoundingClientRect())")
        for kind in ("mousePressed", "mouseReleased"):
            browser.send("Input.dispatchMouseEvent", type=kind, x=offset[0] + hearts[0], y=offset[1] + hearts[1],
                         button="left", clickCount=1)
        # What a screen reader finds inside the frame: the window's controls by name.
        nodes = accessible_nodes(browser, frame)
        buttons = [name_of(node) for node in with_role(nodes, "button")]
        boxes = [name_of(node) for node in with_role(nodes, "checkbox")]
        if buttons != SUIT_BUTTONS + RANK_BUTTONS + [ALL_BUTTON, RUN_NAME] or boxes != CARD_NAMES:
            fail(f"in a frame a screen reader finds the buttons {buttons} and the check boxes {boxes}")
        page = Page(browser, scratch)
        page.key("Tab", "Tab", 9)
        page.key(" ", "Space", 32, " ")
        marks = until(lambda: card_marks(browser, context), lambda marks: marks == list(range(13, 39)))
        if marks != list(range(13, 39)):
            fail(f"in a frame, a click on the hearts and Tab, Space: the marked cards are {marks}")
    finally:
        browser.close()
        host.stop()


def check_licences_in_page(browser, page, url):
    """The single file carries the licences at its foot, unpacked when opened."""
    browser.send("Page.enable")
    page.load(url)
    browser.evaluate("document.getElementById('licences').open = true")
    wanted = ("Permission is hereby granted", "SIL OPEN FONT LICENSE", "emscripten", "velkaro.wasm")

    def missing_texts():
        texts = browser.evaluate("[...document.querySelectorAll('#licences pre')].map(p => p.textContent)")
        return [text for text in wanted if not any(text in licence for licence in texts)]
    # The page unpacks them as they are opened.
    missing = until(missing_texts, lambda missing: not missing)
    if missing:
        fail(f"the single file's licences lack {missing}")
    texts = browser.evaluate("[...document.querySelectorAll('#licences pre')].map(p => p.textContent)")
    # What it does not bring, it carries no licence of.
    if any("GENERAL PUBLIC LICENSE" in licence or "qtbase" in licence for licence in texts):
        fail("the single file carries licences of what it does not bring")


def check(browser, page, url, allowed, keep):
    """A first visit: the window drawn, marked and run, its digits and glyphs;
    a refused count; a long run frame by frame; nothing kept, nothing asked
    outside the folder. The digits' shapes, for the checks that read counts."""
    browser.send("Page.enable")
    browser.send("Network.enable")
    page.load(url)
    if browser.evaluate("document.title") != "Velkaro":
        fail(f"the page's title is {browser.evaluate('document.title')!r}")
    # What a search engine, or a school's link preview, shows under the title.
    if "確率" not in (browser.evaluate("document.querySelector('meta[name=description]')?.content") or ""):
        fail("the page has no description of itself")
    shapes, thousand = check_marks_and_runs(page, keep)
    check_refused_count(browser, page, thousand)
    check_long_run(page, shapes)
    check_nothing_kept_or_asked(browser, allowed)
    return shapes


def check_marks_and_runs(page, keep):
    """52 light grey cards, the hearts marked, the digits as the trial label draws
    them (from runs of one to nine trials), and 1000 trials shown with real glyphs."""
    start = page.shot(name="start")
    if start.cards_showing(look.YELLOW) or len(start.cards_showing(look.LIGHT_GREY)) != 52:
        fail("the window does not start with 52 light grey cards")
    page.click(HEARTS)
    page.expect_yellow(list(range(13, 26)), "after a click on the hearts")
    page.click(ACES)
    digit_cells = {"0": start.trial_label()}
    for digit in "123456789":
        page.run(digit)
        page.browser.until(f"document.querySelector('[data-name=TrialLabel]').textContent === '{digit}'",
                           f"show a run of {digit}")
        digit_cells[digit] = page.shot().trial_label()
    shapes = look.digit_shapes(digit_cells)
    page.run("1000")
    page.wait_for_count(shapes, "1000")
    thousand = page.shot()
    if keep:
        page.shot(margin=24, name="page")
        subprocess.run(["convert", os.path.join(page.scratch, "page.png"), keep], check=True)
    check_real_glyphs(thousand)
    return shapes, thousand


def check_refused_count(browser, page, before):
    """The box comes over the window, names the range, and goes; nothing changes."""
    page.run("abc")
    browser.until(BOX_UP, "a message box for a refused count, OK focused")
    if page.shot().region(0, 0, *WINDOW) == before.region(0, 0, *WINDOW):
        fail("a refused count brings up no message box on screen")
    page.key("Enter", "Enter", 13)
    browser.until(BOX_GONE, "close the message box on Enter")
    after = page.shot()
    for area in ((0, 0, WINDOW[0], 200), (12, 252, 569, 57)):
        if after.region(*area) != before.region(*area):
            fail(f"a refused count changed what the window shows at {area}")


def check_long_run(page, shapes):
    """The frames on screen show the count rising, frame after frame."""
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
    print(f"web zip: {len(counts)} frames of the long run, counts {counts[0]} ... {counts[-1]}")


def check_nothing_kept_or_asked(browser, allowed):
    """No cookie or storage of any kind; every request reads one of the page's own files."""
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
    outside = [request["url"] for request in requests
               if not request["url"].startswith((allowed, "blob:", "data:"))]
    if outside:
        fail(f"the page asked for what is not in its folder: {outside}")


if __name__ == "__main__":
    main()
