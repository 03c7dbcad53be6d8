# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""The page in Chromium as it arrives, or cannot: clicks and keys made before
its script runs, what a pupil does during a run and while the core arrives
(input_during_run.py), and what keeps the window from opening. Used by
check_web_zip.py."""
import os
import time

from chromium_page import Browser, Page, Server, fail, unpack_page
from input_during_run import CASES, SHORTCUT_CASES, check_input_before_the_core, check_input_during_a_run
from installed_page import Failure

HERE = os.path.dirname(os.path.abspath(__file__))


def card_marks(browser, context=None):
    """The cards the page's elements read marked."""
    return browser.evaluate("[...document.querySelectorAll('[role=checkbox]')].map((c, i) =>"
                            " c.getAttribute('aria-checked') === 'true' ? i : -1).filter((i) => i >= 0)", context)


def check_early_input(profile, url):
    """Over a slow network the window shows before the script that runs it has
    come: a click and keys made then are acted on once it runs, in order. A
    fresh profile, whose page no worker of an earlier visit answers."""
    browser = Browser(profile)
    browser.send("Network.enable")
    browser.send("Network.setCacheDisabled", cacheDisabled=True)
    browser.send("Network.emulateNetworkConditions", offline=False, latency=300,
                 downloadThroughput=4 * 1024, uploadThroughput=4 * 1024)
    try:
        browser.send("Page.navigate", url=url)
        deadline = time.monotonic() + 60
        card = None
        while card is None and time.monotonic() < deadline:
            card = browser.evaluate("(() => { const c = document.querySelector('[data-name=\"Card(40)\"]');"
                                    " const r = c && c.getBoundingClientRect();"
                                    " return r && r.width ? [r.x + r.width / 2, r.y + r.height / 2] : null; })()")
        if card is None:
            fail("over a slow network the window's cards never show")
        if browser.evaluate("typeof window.velkaroEarlyInput !== 'function'"):
            fail("the page's script ran before the check could click: the network was not slow enough")
        for kind in ("mousePressed", "mouseReleased"):
            browser.send("Input.dispatchMouseEvent", type=kind, x=card[0], y=card[1], button="left", clickCount=1)
        # The clicked card has the focus: the arrow moves to the next, and Space marks that one.
        keyboard = Page(browser, None)
        keyboard.key("ArrowRight", "ArrowRight", 39)
        keyboard.key(" ", "Space", 32, " ")
        # Tab from the page's start reaches the spades' button, and Space presses it.
        browser.evaluate("document.activeElement.blur()")
        keyboard.key("Tab", "Tab", 9)
        keyboard.key(" ", "Space", 32, " ")
        wanted = list(range(13)) + [40, 41]
        while time.monotonic() < deadline and card_marks(browser) != wanted:
            time.sleep(0.1)
        if card_marks(browser) != wanted:
            fail(f"a click, an arrow and Space, and Tab and Space made while the page arrived:"
                 f" the marked cards are {card_marks(browser)}")
    finally:
        browser.close()


class ChromiumInput:
    """The page in Chromium, as input_during_run drives it."""

    KEYS = {"Tab": ("Tab", 9), " ": ("Space", 32), "End": ("End", 35), "Backspace": ("Backspace", 8),
            "Enter": ("Enter", 13)}
    # With Ctrl, and the editing command each stands for in a text field.
    SHORTCUTS = {"Control+a": ("a", "KeyA", 65, "selectAll"), "Control+v": ("v", "KeyV", 86, "paste")}

    def __init__(self, browser):
        self.browser = browser
        self.keyboard = Page(browser, None)

    def load(self, url):
        self.browser.go(url, "typeof window.velkaroEarlyInput === 'undefined'"
                        " && !!document.getElementById('window')?.getClientRects().length",
                        "the page's script does not run")

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def key(self, name):
        if name in self.SHORTCUTS:
            key, code, virtual_key, command = self.SHORTCUTS[name]
            self.keyboard.key(key, code, virtual_key, modifiers=2, commands=[command])
            return
        code, virtual_key = self.KEYS.get(name) or (f"Digit{name}" if name.isdigit() else f"Key{name.upper()}",
                                                    ord(name.upper()))
        self.keyboard.key(name, code, virtual_key, name if len(name) == 1 else None)

    def evaluate(self, expression):
        return self.browser.evaluate(expression)


def check_input_in_order(profile, zip_path, url):
    """What is done during a run, and while the core is still arriving, is taken
    after the run, in order, as the desktop takes it. In a fresh profile, and
    the core from a server of its own, which holds it back."""
    browser = Browser(profile)
    site = ChromiumInput(browser)
    held = Server(unpack_page(zip_path, profile + "-folder"), held="velkaro.wasm")
    try:
        check_input_before_the_core(site, held)
        browser.send("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        browser.evaluate("navigator.clipboard.writeText('250')")
        check_input_during_a_run(site, url, CASES + SHORTCUT_CASES)
    except Failure as failure:
        fail(str(failure))
    finally:
        browser.close()
        held.stop()


def guide_quote(words):
    """The one message the teacher's guide quotes with these words in it."""
    with open(os.path.join(HERE, "..", "..", "..", "docs", "ja", "lesson.md"), encoding="utf-8") as guide:
        quotes = [line[2:].strip() for line in guide if line.startswith("> ") and words in line]
    if len(quotes) != 1:
        fail(f"the teacher's guide quotes {len(quotes)} messages with {words!r}, not one")
    return quotes[0]


def check_what_keeps_it_closed(zip_path, scratch):
    """A browser without JavaScript or WebAssembly, and a folder that lacks the
    page's core, open no window: the page says why, in Japanese, where it would be."""
    def note_of(url, before_page=None, scripts=True):
        browser = Browser(os.path.join(scratch, f"profile-{len(os.listdir(scratch))}"))
        try:
            browser.send("Page.enable")
            if not scripts:
                browser.send("Emulation.setScriptExecutionDisabled", value=True)
            if before_page:
                browser.send("Page.addScriptToEvaluateOnNewDocument", source=before_page)
                # Slow enough that the page's head has long come when its script does.
                browser.send("Network.enable")
                browser.send("Network.emulateNetworkConditions", offline=False, latency=300,
                             downloadThroughput=8 * 1024, uploadThroughput=8 * 1024)
            browser.send("Page.navigate", url=url)
            # The window shows as the page arrives, until the page finds it cannot run.
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline:
                note, stage_shown = browser.evaluate(
                    "(() => { const note = [...document.querySelectorAll('.note')].find((n) => n.offsetParent),"
                    " stage = document.getElementById('stage'); return note && stage && document.readyState"
                    " === 'complete' ? [note.textContent, getComputedStyle(stage).display !== 'none'] : [null, false];"
                    " })()")
                if note is not None:
                    # The frames after the note are watched too; without scripts nothing changes.
                    if scripts:
                        browser.next_frames()
                    return note, stage_shown or bool(browser.evaluate("window.stageSeen"))
                time.sleep(0.2)
            return note, stage_shown
        finally:
            browser.close()

    intact = Server(unpack_page(zip_path, os.path.join(scratch, "intact")))
    # As a browser whose WebAssembly is switched off (an administrator's policy,
    # Lockdown Mode) offers none.
    # The window never shows there, not even while the page arrives: each
    # frame the browser draws is watched.
    no_webassembly = ("delete window.WebAssembly; window.stageSeen = false; (function watch() {"
                      " const stage = document.getElementById('stage');"
                      " if (stage && getComputedStyle(stage).display !== 'none') window.stageSeen = true;"
                      " requestAnimationFrame(watch); })();")
    without_core = unpack_page(zip_path, os.path.join(scratch, "without-core"))
    os.remove(os.path.join(without_core, "velkaro.wasm"))
    # Each says what the teacher's guide quotes, which tells what to do then.
    cases = {"without JavaScript": (intact.url, None, False, guide_quote("JavaScript を有効に")),
             "without WebAssembly": (intact.url, no_webassembly, True, guide_quote("WebAssembly が使えません")),
             "without velkaro.wasm": (Server(without_core).url, None, True,
                                      guide_quote("velkaro.wasm が見つかりません"))}
    for what, (address, before_page, scripts, said) in cases.items():
        note, stage_shown = note_of(address + "index.html", before_page, scripts)
        if stage_shown or not note or " ".join(note.split()) != said:
            fail(f"{what} the page shows {'its window' if stage_shown else 'no window'} and says {note!r}")
