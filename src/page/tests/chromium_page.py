# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""The Velkaro page in headless Chromium, spoken to through the DevTools
protocol: a loopback server for the page's folder, the browser, and the page's
window clicked, typed into and looked at in the window's own coordinates.
Used by check_web_zip.py and bench_web.py.
"""
import base64
import functools
import http.server
import itertools
import json
import os
import subprocess
import sys
import threading
import time
import urllib.request
import zipfile

import websocket

import window_look as look
from window_look import places

WINDOW = look.WINDOW
# Places in the window, from the table the window is built from.
HEARTS, ACES, TEXT1, RUN, SPADES = (places.centre(name) for name in ("Suit(1)", "Number(0)", "Text1", "SSCommand1",
                                                                      "Suit(0)"))
MESSAGE_BOX = (140, 80, 300, 100)  # where the message box comes, over the window's middle
BOX = "#window .message-box"  # the message box's element
# The message box up, as a pupil meets it: its OK has the focus.
BOX_UP = f"!!document.querySelector('{BOX}') && document.activeElement?.closest('.message-box') !== null"
BOX_GONE = f"!document.querySelector('{BOX}')"
# The name the page gives an element: its label, the text of the element that labels it, or its own.
NAME_OF = ("((e) => e.getAttribute('aria-label') || (e.hasAttribute('aria-labelledby')"
           " ? document.getElementById(e.getAttribute('aria-labelledby')).textContent : e.textContent))")


# Whether the browser offers the page WebGL.
WEBGL_OFFERED = "(c => !!(c.getContext('webgl') || c.getContext('webgl2')))(document.createElement('canvas'))"


def fail(message):
    sys.exit(f"FAIL: {message}")


def until(probe, holds, seconds=10):
    """probe()'s value once holds(value), or its last once the seconds have passed:
    what a check reads of a page that takes input in its own time (a run, the core
    arriving, input held during either, a box that comes a frame or two later)."""
    deadline = time.monotonic() + seconds
    while not holds(value := probe()) and time.monotonic() < deadline:
        time.sleep(0.05)
    return value


def wait_for_yellow(shot, cards, seconds=10):
    """The cards that shot() shows yellow, once they are these or the seconds have passed."""
    return until(lambda: shot().cards_showing(look.YELLOW), lambda yellow: yellow == cards, seconds)


def unpack_page(zip_path, scratch):
    """Unpacks the zip into scratch; the folder that holds the page."""
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(scratch)
    return next(root for root, _, files in os.walk(scratch) if "index.html" in files)


def debian_media_types(path="/etc/mime.types"):
    """Each extension's media type as Debian's web servers (nginx, Apache) read them."""
    types = {}
    try:
        with open(path, encoding="utf-8") as listing:
            for line in listing:
                fields = line.split("#")[0].split()
                types.update({"." + extension: fields[0] for extension in fields[1:]})
    except FileNotFoundError:
        fail(f"no {path}: the checks' server serves the page as Debian's web servers do, from it")
    return types


class Server:
    """The unpacked folder on loopback, with every path asked for, each file's type
    as Debian's web servers give it. Stopped, it refuses connections, as a server
    gone does; started again, it serves on the same address.
    cache_control, where given, is sent with every file; held, a file's name, is
    answered only once release() is called, as a slow network brings it."""

    def __init__(self, folder, cache_control=None, held=None):
        self.asked = []
        self.released = threading.Event()
        outer = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **debian_media_types()}

            def do_GET(self):
                if held and self.path.split("?")[0].endswith("/" + held):
                    outer.released.wait(120)
                super().do_GET()

            def end_headers(self):
                if cache_control:
                    self.send_header("Cache-Control", cache_control)
                super().end_headers()

            def log_message(self, *args):
                outer.asked.append(self.path)

        self.handler = functools.partial(Handler, directory=folder)
        self.port = 0
        self.start()
        self.url = f"http://127.0.0.1:{self.port}/"

    def start(self):
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), self.handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def release(self):
        self.released.set()

    def stop(self):
        self.release()
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """Headless Chromium and its one page, spoken to through DevTools; given app, an
    address, that page in a window of its own with no browser around it, as an
    installed app opens, on the X server (DISPLAY)."""

    def __init__(self, profile, webgl=True, app=None):
        # Software WebGL where it is wanted; with the 3D APIs off, as on a machine whose GPU
        # the browser will not use, where it is not.
        graphics = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader"] if webgl else ["--disable-3d-apis"]
        page = [f"--app={app}"] if app else ["--headless", "about:blank"]
        self.process = subprocess.Popen(
            ["chromium", "--no-sandbox", *graphics,
             "--remote-debugging-port=0", f"--user-data-dir={profile}",
             "--window-size=800,600", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--disable-quic", *page],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        for line in self.process.stderr:
            if line.startswith("DevTools listening on "):
                port = line.split(":")[2].split("/")[0]
                break
        else:
            fail("Chromium gave no DevTools address")
        threading.Thread(target=lambda: self.process.stderr.read(), daemon=True).start()
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=120)
        self.ids = itertools.count(1)
        self.events = []

    def send(self, method, **params):
        number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == number:
                if "error" in message:
                    fail(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression, context=None):
        """context: an execution context's id, such as a frame's isolated world; the page's own by default."""
        where = {"contextId": context} if context is not None else {}
        result = self.send("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True, **where)
        return result["result"].get("value")

    def go(self, url, arrived, what, seconds=60):
        """Navigates to url and waits until the expression arrived holds in the new page,
        not in the one being left; what says what it waits for, should it not come."""
        self.evaluate("window.leaving = true")
        self.send("Page.navigate", url=url)
        if not until(lambda: self.evaluate(f"!window.leaving && ({arrived})"), bool, seconds):
            fail(f"{url}: {what} within {seconds} s")

    def until(self, expression, what, seconds=30, context=None):
        """Waits until the expression holds in the page; what says what, should it not."""
        if not until(lambda: self.evaluate(expression, context), bool, seconds):
            fail(f"the page never comes to {what} within {seconds} s")

    def next_frames(self):
        """Once the browser has drawn two more frames: what the page does at its next frame has been done."""
        self.evaluate("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))")

    def close(self):
        self.socket.close()
        self.process.terminate()
        self.process.wait()


class Page:
    """The Velkaro page: clicks and keys in the window's coordinates, and shots of it."""

    def __init__(self, browser, scratch):
        self.browser = browser
        self.scratch = scratch
        self.origin = None
        self.shots = itertools.count()
        self.ratio = 1  # the device pixel ratio the browser emulates

    def load(self, url):
        """The page afresh, once its window is drawn."""
        self.browser.go(url, "document.readyState === 'complete'", "the page does not load")
        self.wait_until_drawn()

    def wait_until_drawn(self, seconds=60):
        drawn = until(lambda: self.find_window() and look.LIGHT_GREY in sum(self.shot().region(70, 60, 20, 20), []),
                      bool, seconds)
        if not drawn:
            fail(f"the window is not drawn within {seconds} s at a device pixel ratio of {self.ratio}")

    def find_window(self):
        rect = self.browser.evaluate(
            "(() => { const c = document.getElementById('window');"
            " if (!c || !c.getClientRects().length) return null; const r = c.getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        if rect:
            self.origin = (round(rect[0]), round(rect[1]))
            if (round(rect[2]), round(rect[3])) != WINDOW:
                fail(f"the window is {rect[2]} x {rect[3]}, not {WINDOW[0]} x {WINDOW[1]}")
        return rect is not None

    def click(self, place):
        x, y = self.origin[0] + place[0], self.origin[1] + place[1]
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def key(self, key, code, virtual_key, text=None, modifiers=0, commands=()):
        """modifiers: the protocol's bits, 2 for Ctrl, 8 for Shift; commands: the
        editing commands the key stands for in a text field (Ctrl+V: "paste")."""
        # A real Enter also types a carriage return, which is what activates a page's button.
        text = text or {"Enter": "\r"}.get(key)
        extra = {"text": text} if text else {}
        if commands:
            extra["commands"] = list(commands)
        self.browser.send("Input.dispatchKeyEvent", type="keyDown", key=key, code=code,
                          windowsVirtualKeyCode=virtual_key, modifiers=modifiers, **extra)
        self.browser.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                          windowsVirtualKeyCode=virtual_key, modifiers=modifiers)

    def type_text(self, text):
        for character in text:
            if character.isdigit():
                self.key(character, f"Digit{character}", ord(character), character)
            else:
                self.key(character, f"Key{character.upper()}", ord(character.upper()), character)

    def replace_text(self, text):
        """Replaces what the focused text box holds, from its end, as a user would."""
        self.key("End", "End", 35)
        for _ in range(8):
            self.key("Backspace", "Backspace", 8)
        self.type_text(text)

    def type_count(self, text):
        self.click(TEXT1)
        self.replace_text(text)

    def run(self, text):
        self.type_count(text)
        self.click(RUN)

    def shot(self, margin=0, name=None):
        """The window as the page shows it, as a Look; margin widens the picture."""
        clip = {"x": self.origin[0] - margin, "y": self.origin[1] - margin,
                "width": WINDOW[0] + 2 * margin, "height": WINDOW[1] + 2 * margin, "scale": 1 / self.ratio}
        data = base64.b64decode(self.browser.send("Page.captureScreenshot", format="png", clip=clip)["data"])
        stem = os.path.join(self.scratch, name or f"shot{next(self.shots)}")
        with open(stem + ".png", "wb") as f:
            f.write(data)
        subprocess.run(["convert", stem + ".png", stem + ".ppm"], check=True)
        return look.Look(look.read_ppm(stem + ".ppm"), (margin, margin))

    def frames_during(self, act, until, seconds=120):
        """The window in the frames the browser puts on screen while act() and after, until
        until(look) holds for the window once no frame has come for half a second: the
        browser's own screencast, which may leave out frames, then a screenshot."""
        self.browser.send("Page.startScreencast", format="png", everyNthFrame=1)
        looks = []
        try:
            act()
            deadline = time.monotonic() + seconds
            last_frame = time.monotonic()
            while time.monotonic() < deadline:
                frames = [e for e in self.browser.events if e.get("method") == "Page.screencastFrame"]
                self.browser.events = [e for e in self.browser.events if e.get("method") != "Page.screencastFrame"]
                # Acknowledged at once, so that the next comes; read once the run has ended.
                for frame in frames:
                    self.browser.send("Page.screencastFrameAck", sessionId=frame["params"]["sessionId"])
                    looks.append(base64.b64decode(frame["params"]["data"]))
                if frames:
                    last_frame = time.monotonic()
                elif time.monotonic() - last_frame > 0.5:
                    looks.append(self.shot())
                    last_frame = time.monotonic()
                    if until(looks[-1]):
                        break
                time.sleep(0.02)
                self.browser.evaluate("0")  # lets the frames come in
        finally:
            self.browser.send("Page.stopScreencast")
        return [self.look_at(picture) if isinstance(picture, bytes) else picture for picture in looks]

    def look_at(self, png):
        """The window in a picture of the whole page, as a Look."""
        stem = os.path.join(self.scratch, f"frame{next(self.shots)}")
        with open(stem + ".png", "wb") as f:
            f.write(png)
        crop = f"{round(WINDOW[0] * self.ratio)}x{round(WINDOW[1] * self.ratio)}" \
               f"+{round(self.origin[0] * self.ratio)}+{round(self.origin[1] * self.ratio)}"
        subprocess.run(["convert", stem + ".png", "-crop", crop, "+repage", "-resize", f"{WINDOW[0]}x{WINDOW[1]}!",
                        stem + ".ppm"], check=True)
        return look.Look(look.read_ppm(stem + ".ppm"), (0, 0))

    def expect_yellow(self, cards, what):
        yellow = wait_for_yellow(self.shot, cards)
        if yellow != cards:
            fail(f"{what}: the yellow cards are {yellow}")

    def wait_for_count(self, shapes, text, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            shown = look.read_count(self.shot().trial_label(), shapes)
            if shown == text:
                return
            time.sleep(0.1)
        fail(f"the trial label does not come to show {text}")
