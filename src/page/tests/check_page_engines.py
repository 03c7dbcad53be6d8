#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""The page's black-box checks in Firefox ESR and WebKitGTK, as a user meets
them there: the served page and the single file, each loaded afresh; the
page's elements and Tab's stops; a click on the window; a card's key on its
row's button; a run; a refused count and its message box; a count pasted
with Ctrl+V from the desktop's clipboard; what is done during a run, and
while the core arrives, taken after it in order; and the page's later
visits, kept by its service worker (installed_page.py). Run on an X server
(DISPLAY). Headless Firefox with WebGL and service workers off shows that the
page needs neither. Under a dark scheme (Firefox, WebKitGTK) and forced colours
(Firefox), the served page keeps its face readable. Chromium's own, deeper
checks are check_web_zip.py's.

    check_page_engines.py ZIP HTML [ENGINE...]   ENGINE: firefox, webkit, firefox-headless, firefox-dark,
                                                 firefox-forced-colours, webkit-dark (all unless named)
"""
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [here, os.path.join(here, "..", "..", "..", "dist", "tests")]
import window_look as look  # noqa: E402
from chromium_page import (BOX, MESSAGE_BOX, NAME_OF, RUN, SPADES, TEXT1, WEBGL_OFFERED, WINDOW, Server,  # noqa: E402
                           unpack_page, wait_for_yellow)
from input_during_run import check_input_before_the_core, check_input_during_a_run  # noqa: E402
from installed_page import Failure, check_later_visits  # noqa: E402
from webdriver_page import ENGINES, SCHEME_ENGINES, EngineError, HeadlessFirefox  # noqa: E402
from window_description import ALL_BUTTON, CARD_NAMES, RANK_BUTTONS, RUN_NAME, SUIT_BUTTONS, TAB_ORDER  # noqa: E402


class EnginePage:
    """The Velkaro page in one engine: the window's places, shots and its elements' state."""

    def __init__(self, engine, scratch):
        self.engine = engine
        self.scratch = scratch
        self.origin = None
        self.shots = 0

    def load(self, url):
        self.engine.navigate(url)
        deadline = time.monotonic() + 90
        while not self.find_window() or look.LIGHT_GREY not in sum(self.shot().region(70, 60, 20, 20), []):
            if time.monotonic() > deadline:
                raise Failure(f"the window is not drawn within 90 seconds; the page: {self.loading_state()}")
            time.sleep(0.3)
        time.sleep(0.5)

    def loading_state(self):
        """What the page shows of its loading, for a failure's message."""
        return self.engine.evaluate(
            "(() => { const note = document.getElementById('note');"
            " const stage = document.getElementById('stage');"
            " return `document ${document.readyState}; note ${note && !note.hidden ? JSON.stringify(note.textContent) : 'hidden'};`"
            " + ` stage ${stage && stage.getClientRects().length ? 'shown' : 'hidden'};`"
            " + ` controls ${document.querySelectorAll('#window [data-name]').length}`; })()")

    def find_window(self):
        rect = self.engine.evaluate(
            "(() => { const c = document.getElementById('window');"
            " if (!c || !c.getClientRects().length) return null; const r = c.getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        if rect:
            self.origin = (round(rect[0]), round(rect[1]))
        return rect is not None

    def shot(self):
        self.shots += 1
        stem = os.path.join(self.scratch, f"shot{self.shots}")
        with open(stem + ".png", "wb") as f:
            f.write(self.engine.screenshot())
        crop = f"{WINDOW[0]}x{WINDOW[1]}+{self.origin[0]}+{self.origin[1]}"
        subprocess.run(["convert", stem + ".png", "-crop", crop, "+repage", stem + ".ppm"], check=True)
        return look.Look(look.read_ppm(stem + ".ppm"), (0, 0))

    def click(self, place):
        self.engine.click(self.origin[0] + place[0], self.origin[1] + place[1])
        time.sleep(0.3)

    def press(self, key):
        self.engine.press(key)
        time.sleep(0.15)

    def replace_count(self, text):
        self.click(TEXT1)
        self.press("End")
        for _ in range(8):
            self.press("Backspace")
        self.engine.type_text(text)
        time.sleep(0.2)

    def focused_name(self):
        return self.engine.evaluate(f"{NAME_OF}(document.activeElement)")

    def announced(self):
        return self.engine.evaluate("document.getElementById('announcement').textContent").strip()

    def wait_announced(self, start, seconds=30):
        deadline = time.monotonic() + seconds
        while not self.announced().startswith(start):
            if time.monotonic() > deadline:
                raise Failure(f"the page announces {self.announced()!r}, not {start!r}…")
            time.sleep(0.2)

    def expect_yellow(self, cards, what):
        yellow = wait_for_yellow(self.shot, cards)
        if yellow != cards:
            raise Failure(f"{what}: the yellow cards are {yellow}")


class EngineSite:
    """The page in one engine, as installed_page.check_later_visits drives it."""

    def __init__(self, page):
        self.page = page

    def load(self, url):
        self.page.load(url)

    def evaluate(self, expression):
        return self.page.engine.evaluate(expression)

    def run_thousand(self):
        self.page.replace_count("1000")
        self.page.click(RUN)
        self.page.wait_announced("試行回数 1000 合致件数 ")


class EngineInput:
    """The page in one engine, as input_during_run drives it."""

    def __init__(self, engine):
        self.engine = engine

    def load(self, url):
        self.engine.evaluate("window.leaving = true")
        self.engine.start_navigation(url)
        deadline = time.monotonic() + 60
        while not self.arrived():
            if time.monotonic() > deadline:
                raise Failure("the page's script does not run within a minute")
            time.sleep(0.05)

    def arrived(self):
        try:
            return self.engine.evaluate("!window.leaving && typeof window.velkaroEarlyInput === 'undefined'"
                                        " && !!document.getElementById('window')?.getClientRects().length")
        except EngineError:  # between two pages
            return False

    def click(self, x, y):
        self.engine.click(x, y)

    def key(self, name):
        self.engine.press(name)

    def evaluate(self, expression):
        return self.engine.evaluate(expression)


def check(page, url):
    page.load(url)
    if isinstance(page.engine, HeadlessFirefox) and page.engine.evaluate(WEBGL_OFFERED):
        raise Failure("Firefox with WebGL off still offers it: the page's start without it goes unchecked")
    if not page.engine.service_workers and page.engine.evaluate("'serviceWorker' in navigator"):
        raise Failure("Firefox with service workers off still offers them: the page without goes unchecked")
    buttons = page.engine.evaluate(f"[...document.querySelectorAll('#window button')].map({NAME_OF})")
    if buttons != SUIT_BUTTONS + RANK_BUTTONS + [ALL_BUTTON, RUN_NAME]:
        raise Failure(f"the page's buttons are {buttons}")
    cards = page.engine.evaluate(
        "[...document.querySelectorAll('#window [role=checkbox]')].map(c => c.getAttribute('aria-label'))")
    if cards != CARD_NAMES:
        raise Failure(f"the page's check boxes are {cards}")
    stops = []
    for _ in TAB_ORDER:
        stops.append(page.focused_name())
        page.press("Tab")
    if stops != TAB_ORDER:
        raise Failure(f"Tab goes {stops}")

    page.load(url)
    page.click(SPADES)
    page.expect_yellow(list(range(13)), "a click on the spades")
    checked = page.engine.evaluate("document.querySelectorAll('#window [aria-checked=true]').length")
    if checked != 13:
        raise Failure(f"a click on the spades checks {checked} of the page's boxes")
    # From the spades' button, Tab to the hearts' and its 5: one card.
    if page.focused_name() != SUIT_BUTTONS[0]:
        raise Failure(f"after a click on the spades the focus is on {page.focused_name()}")
    page.press("Tab")
    page.engine.type_text("5")
    page.wait_announced("ハートの5 に印")
    page.expect_yellow(list(range(13)) + [17], "5 on the hearts' button")

    page.replace_count("1000")
    page.click(RUN)
    page.wait_announced("試行回数 1000 合致件数 ")

    before = page.shot()
    page.replace_count("abc")
    page.click(RUN)
    time.sleep(0.8)
    if page.shot().region(*MESSAGE_BOX) == before.region(*MESSAGE_BOX):
        raise Failure("a refused count brings up no message box")
    said = page.engine.evaluate(f"document.querySelector('{BOX}')?.textContent")
    if not said or "「abc」" not in said or page.focused_name() != "OK":
        raise Failure(f"the message box reads {said!r}, with the focus on {page.focused_name()}")
    ok = page.engine.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                              f"(document.querySelector('{BOX} button').getBoundingClientRect())")
    page.engine.click(*ok)
    time.sleep(0.8)
    if page.engine.evaluate(f"document.querySelector('{BOX}')") is not None \
            or page.focused_name() != RUN_NAME:
        raise Failure(f"after the message box the focus is on {page.focused_name()}")


def check_paste(page, url):
    """A count pasted with Ctrl+V from the desktop's clipboard (the private X
    server's, held by xclip) arrives in the count box: a number runs, a refused
    text brings the message box naming it."""
    def paste(text):
        holder = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            holder.stdin.write(text.encode())
            holder.stdin.close()
            time.sleep(0.3)
            page.click(TEXT1)
            page.engine.press_with_control("a")
            page.engine.press_with_control("v")
            time.sleep(0.5)
        finally:
            holder.terminate()
            holder.wait()
        held = page.engine.evaluate("document.querySelector('#window input').value")
        if held != text:
            raise Failure(f"a paste of {text!r} leaves the count box holding {held!r}")

    page.load(url)
    paste("250")
    page.click(RUN)
    page.wait_announced("試行回数 250 合致件数 ")
    paste("12abc")
    page.click(RUN)
    time.sleep(0.8)
    said = page.engine.evaluate(f"document.querySelector('{BOX}')?.textContent")
    if not said or "「12abc」" not in said:
        raise Failure(f"a pasted 12abc brings the message box {said!r}")


def check_scheme(page, url):
    """The window's face under the engine's colour scheme: every picture and
    text against its ground, the cards' states apart, the message box readable."""
    page.load(url)
    if not page.engine.evaluate(f"matchMedia('{page.engine.media}').matches"):
        raise Failure(f"the engine does not match {page.engine.media}: the check would show nothing")
    failures = look.face_failures(page.shot())
    if failures:
        raise Failure("; ".join(failures))
    page.click(SPADES)
    page.expect_yellow(list(range(13)), "a click on the spades")
    if page.shot().cards_showing(look.LIGHT_GREY) != list(range(13, 52)):
        raise Failure("after a click on the spades the other cards are not light grey")
    before = page.shot()
    page.replace_count("abc")
    page.click(RUN)
    time.sleep(0.8)
    box = page.shot().region(*MESSAGE_BOX)
    if box == before.region(*MESSAGE_BOX):
        raise Failure("a refused count brings up no message box")
    ratio, ink, ground = look.text_contrast(box)
    if ratio < 4.5:
        raise Failure(f"the message box's text is {look.hex_colour(ink)} on {look.hex_colour(ground)}: {ratio:.2f} : 1")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    zip_path, single = sys.argv[1], os.path.abspath(sys.argv[2])
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        server = Server(unpack_page(zip_path, os.path.join(scratch, "page")))
        addresses = {"the served page": server.url + "index.html",
                     "the single file": "file://" + urllib.parse.quote(single)}
        for name in sys.argv[3:] or [*ENGINES, *SCHEME_ENGINES]:
            engine = {**ENGINES, **SCHEME_ENGINES}[name](os.path.join(scratch, f"profile-{name}"))
            if name in SCHEME_ENGINES:
                checks = {"the served page": lambda page: check_scheme(page, addresses["the served page"])}
            else:
                checks = {what: (lambda page, url=url: check(page, url)) for what, url in addresses.items()}
                if not isinstance(engine, HeadlessFirefox):
                    checks["a paste"] = lambda page: check_paste(page, addresses["the served page"])
                    checks["input during a run"] = lambda page: check_input_during_a_run(
                        EngineInput(page.engine), addresses["the single file"])
                if name == "firefox":
                    # WebKitWebDriver answers nothing while the page waits for its core.
                    checks["input before the core"] = lambda page: check_input_before_the_core(
                        EngineInput(page.engine),
                        Server(unpack_page(zip_path, os.path.join(scratch, "held-firefox")), held="velkaro.wasm"))
            if engine.service_workers and name in ENGINES:
                # A folder and a server of the engine's own, which these checks stop and change.
                app = unpack_page(zip_path, os.path.join(scratch, f"app-{name}"))
                app_server = Server(app, cache_control="no-store")
                checks["the page's later visits"] = lambda page: check_later_visits(EngineSite(page), app_server, app)
            try:
                for what, run_check in checks.items():
                    folder = os.path.join(scratch, f"{name}-{len(failures)}-{what.split()[-1]}")
                    os.makedirs(folder)
                    started = time.monotonic()
                    try:
                        run_check(EnginePage(engine, folder))
                        print(f"{engine.name}, {what}: passed ({time.monotonic() - started:.0f} s)")
                    except (Failure, EngineError) as error:
                        failures.append(f"{engine.name}, {what}: {error}")
                        print(f"FAIL: {failures[-1]}\n--- the browser's last output:\n{engine.log_tail()}")
            finally:
                engine.close()
    if failures:
        sys.exit(f"FAIL: {len(failures)} of the page's checks in Firefox ESR and WebKitGTK")


if __name__ == "__main__":
    main()
