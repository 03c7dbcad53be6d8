#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""The page's markup, as checkers nobody here wrote judge it: the W3C Nu Html
Checker finds no error and no warning in the served page or the single file,
and axe-core, its best-practice rules included, no violation in any state a
pupil or a host page can put the page in: as it opens, with marks, during a
run and after it, with the message box, under a dark scheme and forced
colours, on a phone, zoomed, inside another site's frame, and where it cannot
open; the single file with its licences open too; and the Japanese guide's
pages beside the page.

    check_markup.py ZIP HTML

Both tools come from npm at pinned versions, into the cache (~/.cache/velkaro/markup).
"""
import json
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [here, os.path.join(here, "..", "..", "..", "dist", "tests")]
from check_web_zip import FRAMING_PAGE, frame_context  # noqa: E402
from chromium_page import BOX_UP, Browser, Server, fail, unpack_page  # noqa: E402

TOOLS = {"vnu-jar": "26.10.12", "axe-core": "4.14.1"}


def install_tools():
    cache = os.path.expanduser("~/.cache/velkaro/markup")
    modules = os.path.join(cache, "node_modules")
    installed = all(os.path.exists(os.path.join(modules, name, "package.json"))
                    and json.load(open(os.path.join(modules, name, "package.json")))["version"] == version
                    for name, version in TOOLS.items())
    if not installed:
        # Neither needs its install script: the checker's jar comes in its package.
        subprocess.run(["npm", "install", "--prefix", cache, "--ignore-scripts", "--no-audit", "--no-fund", "-E",
                        *(f"{name}@{version}" for name, version in TOOLS.items())],
                       check=True, stdout=subprocess.DEVNULL)
    return os.path.join(modules, "vnu-jar", "build", "dist", "vnu.jar"), os.path.join(modules, "axe-core",
                                                                                      "axe.min.js")


def check_conformance(checker, files):
    result = subprocess.run(["java", "-jar", checker, "--format", "json", "--also-check-css", *files],
                            capture_output=True, text=True)
    messages = json.loads(result.stderr or "{}").get("messages", [])
    if messages:
        fail("the Nu Html Checker reports: " + "; ".join(
            f"{os.path.basename(m.get('url', ''))}:{m.get('lastLine')}: {m.get('type')}"
            f"{'/' + m['subType'] if 'subType' in m else ''}: {m.get('message')}" for m in messages))


class Axe:
    def __init__(self, browser, source):
        self.browser, self.source = browser, source
        self.states = []

    def check(self, state, context=None):
        self.browser.evaluate(self.source + ";0", context)
        violations = self.browser.evaluate(
            "axe.run(document, { resultTypes: ['violations'] }).then((r) => r.violations.map((v) =>"
            " `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ')}`))", context)
        if violations is None:
            fail(f"axe-core did not run on the page {state}")
        if violations:
            fail(f"axe-core finds, on the page {state}: {'; '.join(violations)}")
        self.states.append(state)


def load(browser, url):
    browser.go(url, "document.readyState === 'complete'", "the page does not load")
    browser.next_frames()


def control(name):
    return f"document.querySelector('[data-name=\"{name}\"]')"


def check_states(axe, browser, url):
    load(browser, url)
    axe.check("as it opens")
    for name in ("Suit(1)", "Number(0)", "Card(20)"):
        browser.evaluate(f"{control(name)}.click()")
    browser.evaluate(f"{control('Card(20)')}.focus()")
    axe.check("with marks, the focus in the grid")
    browser.evaluate(f"{control('Text1')}.value = '32767'; {control('SSCommand1')}.click()")
    axe.check("during a run")
    browser.until("document.getElementById('announcement').textContent.startsWith('試行回数 32767')", "a run's end", 60)
    axe.check("after a run")
    browser.evaluate(f"{control('Text1')}.value = '<b>abc</b>'; {control('SSCommand1')}.click()")
    browser.until(BOX_UP, "its message box, OK focused", 60)
    axe.check("with the message box")
    browser.evaluate("document.querySelector('.message-box button').click()")
    for what, features in (("under a dark scheme", [{"name": "prefers-color-scheme", "value": "dark"}]),
                           ("under forced colours", [{"name": "forced-colors", "value": "active"},
                                                     {"name": "prefers-color-scheme", "value": "dark"}])):
        browser.send("Emulation.setEmulatedMedia", features=features)
        axe.check(what)
    browser.send("Emulation.setEmulatedMedia", features=[])
    browser.send("Emulation.setDeviceMetricsOverride", width=360, height=640, deviceScaleFactor=3, mobile=True)
    load(browser, url)
    axe.check("on a phone")
    browser.send("Emulation.setDeviceMetricsOverride", width=800, height=600, deviceScaleFactor=2, mobile=False)
    axe.check("zoomed to 200 %")
    browser.send("Emulation.clearDeviceMetricsOverride")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    checker, axe_path = install_tools()
    scratch = tempfile.mkdtemp(prefix="velkaro-markup-")
    folder = unpack_page(sys.argv[1], scratch)
    single = os.path.abspath(sys.argv[2])
    guide = [os.path.join(folder, "guide", part + ".html") for part in ("lesson", "school-it")]
    check_conformance(checker, [os.path.join(folder, "index.html"), single, *guide])

    server = Server(folder)
    host_folder = os.path.join(scratch, "host")
    os.makedirs(host_folder)
    with open(os.path.join(host_folder, "course.html"), "w", encoding="utf-8") as course:
        course.write(FRAMING_PAGE.format(url=server.url + "index.html"))
    host = Server(host_folder)
    browser = Browser(os.path.join(scratch, "profile"))
    with open(axe_path, encoding="utf-8") as source:
        axe = Axe(browser, source.read())
    try:
        browser.send("Page.enable")
        check_states(axe, browser, server.url + "index.html")
        check_states(axe, browser, "file://" + single)
        browser.evaluate("document.getElementById('licences').open = true")
        browser.until("!!document.querySelector('#licences pre')", "its licences unpacked", 60)
        axe.check("from disk, its licences open")
        for page in guide:
            load(browser, "file://" + page)
            axe.check(f"guide/{os.path.basename(page)}, from disk")
            for what, features in (("under a dark scheme", [{"name": "prefers-color-scheme", "value": "dark"}]),
                                   ("under forced colours", [{"name": "forced-colors", "value": "active"}])):
                browser.send("Emulation.setEmulatedMedia", features=features)
                axe.check(f"guide/{os.path.basename(page)} {what}")
            browser.send("Emulation.setEmulatedMedia", features=[])
        load(browser, host.url + "course.html")
        axe.check("inside another site's frame", frame_context(browser)[1])
        browser.send("Page.addScriptToEvaluateOnNewDocument", source="delete window.WebAssembly")
        load(browser, server.url + "index.html")
        browser.until("!document.getElementById('note').hidden", "say why it cannot open", 60)
        axe.check("where it cannot open")
    finally:
        browser.close()
        host.stop()
        server.stop()
    print(f"markup: the Nu Html Checker {TOOLS['vnu-jar']} finds nothing in the page, the single file and the"
          " guide's pages;"
          f" axe-core {TOOLS['axe-core']} finds no violation {len(axe.states)} times: {', '.join(axe.states)}")


if __name__ == "__main__":
    main()
