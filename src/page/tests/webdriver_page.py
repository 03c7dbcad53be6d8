# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Firefox ESR and WebKitGTK, each with one page, driven through the W3C
WebDriver's own actions: Firefox through its built-in WebDriver BiDi, WebKitGTK
through WebKitWebDriver, which starts its MiniBrowser. Both run on an X server
(DISPLAY); Firefox also headless, with WebGL off.
Used by check_page_engines.py.
"""
import base64
import itertools
import json
import os
import socket
import subprocess
import time
import urllib.error
import urllib.request

import websocket

# The WebDriver's names of the keys the checks press.
KEYS = {"Tab": "\ue004", "Backspace": "\ue003", "End": "\ue010"}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def make_firefox_profile(profile, **extra_prefs):
    """A profile with no first-run pages, updates or telemetry in the way of the page."""
    os.makedirs(profile, exist_ok=True)
    prefs = {"browser.shell.checkDefaultBrowser": False, "browser.startup.homepage_override.mstone": "ignore",
             "startup.homepage_welcome_url": "", "startup.homepage_override_url": "",
             "browser.startup.homepage": "about:blank", "browser.aboutwelcome.enabled": False,
             "browser.startup.upgradeDialog.enabled": False, "datareporting.policy.firstRunURL": "",
             "datareporting.policy.dataSubmissionEnabled": False, "toolkit.telemetry.reportingpolicy.firstRun": False,
             "app.update.disabledForTesting": True, "remote.prefs.recommended": True, **extra_prefs}
    with open(os.path.join(profile, "user.js"), "w") as f:
        f.writelines(f'user_pref("{k}", {json.dumps(v)});\n' for k, v in prefs.items())


class EngineError(Exception):
    pass


class Engine:
    """What the checks ask of a browser; the two transports below say how."""

    name = ""

    @staticmethod
    def open_log(profile):
        """Where the browser's own output goes: beside its profile, for a failure's tail."""
        return open(f"{profile}.log", "wb")

    def log_tail(self, lines=20):
        self.log.flush()
        with open(self.log.name, "rb") as f:
            return b"".join(f.readlines()[-lines:]).decode(errors="replace")

    def evaluate(self, expression):
        """The expression's value, once a promise has settled, through JSON."""
        return json.loads(self._evaluate(f"(async () => JSON.stringify((await ({expression})) ?? null))()"))

    def click(self, x, y):
        self.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
                                   {"type": "pointerDown", "button": 0},
                                   {"type": "pointerUp", "button": 0}]}])

    def press(self, key):
        """A key named as in KEYS, or by the character it types."""
        value = KEYS.get(key, key)
        self.perform([{"type": "key", "id": "keyboard",
                       "actions": [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]}])

    def type_text(self, text):
        for character in text:
            self.press(character)

    def press_with_control(self, key):
        """Ctrl and a key, as a shortcut is pressed (Ctrl+V: paste)."""
        control = "\ue009"
        self.perform([{"type": "key", "id": "keyboard",
                       "actions": [{"type": "keyDown", "value": control}, {"type": "keyDown", "value": key},
                                   {"type": "keyUp", "value": key}, {"type": "keyUp", "value": control}]}])


class Firefox(Engine):
    """Firefox ESR on the X server, spoken to through its WebDriver BiDi. Its
    keys reach the page's elements, but Enter and Space on a button do not
    press it: the checks press with the pointer (real keys do, as the Orca
    check shows)."""

    name = "Firefox ESR"
    options = []
    prefs = {}
    service_workers = True

    def __init__(self, profile):
        port = free_port()
        make_firefox_profile(profile, **self.prefs)
        self.log = self.open_log(profile)
        self.process = subprocess.Popen(
            ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile, *self.options,
             f"--remote-debugging-port={port}", "--width=800", "--height=600", "about:blank"],
            stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 60
        while True:
            try:
                self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}/session", timeout=120,
                                                             suppress_origin=True)
                break
            except (ConnectionError, OSError, websocket.WebSocketException):
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise EngineError("Firefox offers no WebDriver BiDi")
                time.sleep(0.3)
        self.ids = itertools.count(1)
        self.send("session.new", capabilities={})
        self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]

    def send(self, method, **params):
        number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == number:
                if message.get("type") == "error":
                    raise EngineError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message["result"]

    def navigate(self, url):
        self.send("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def start_navigation(self, url):
        """Goes to the address without waiting for the page to load (a file it waits for may never come)."""
        self.send("browsingContext.navigate", context=self.context, url=url, wait="none")

    def _evaluate(self, expression):
        result = self.send("script.evaluate", expression=expression, awaitPromise=True,
                           target={"context": self.context})
        if result["type"] != "success":
            raise EngineError(f"{expression}: {result.get('exceptionDetails', {}).get('text')}")
        return result["result"]["value"]

    def perform(self, actions):
        self.send("input.performActions", context=self.context, actions=actions)
        self.send("input.releaseActions", context=self.context)

    def screenshot(self):
        return base64.b64decode(self.send("browsingContext.captureScreenshot", context=self.context)["data"])

    def close(self):
        try:
            self.send("browser.close")
        except (EngineError, websocket.WebSocketException, OSError):
            pass
        self.socket.close()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()


class WebKit(Engine):
    """WebKitGTK's MiniBrowser on the X server, through WebKitWebDriver."""

    name = "WebKitGTK"
    service_workers = True
    options = []

    def __init__(self, profile):
        port = free_port()
        self.log = self.open_log(profile)
        self.process = subprocess.Popen(["WebKitWebDriver", f"--port={port}"],
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.base = f"http://127.0.0.1:{port}"
        deadline = time.monotonic() + 30
        while True:
            try:
                options = {"args": ["--automation", "--geometry=800x600", *self.options]}
                self.session = self.request("POST", "/session", {"capabilities": {"alwaysMatch": {
                    "webkitgtk:browserOptions": options}}})["sessionId"]
                break
            except (urllib.error.URLError, ConnectionError):
                if time.monotonic() > deadline:
                    raise EngineError("WebKitWebDriver does not answer")
                time.sleep(0.3)
        self.base += f"/session/{self.session}"

    def request(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as error:
            raise EngineError(f"{method} {path}: {error.read().decode(errors='replace')}") from None

    def navigate(self, url):
        self.request("POST", "/url", {"url": url})

    def start_navigation(self, url):
        """WebKitWebDriver answers no command while a page loads, and so holds its
        checks until the page has: it navigates as ever."""
        self.navigate(url)

    def _evaluate(self, expression):
        return self.request("POST", "/execute/sync", {"script": f"return {expression};", "args": []})

    def perform(self, actions):
        self.request("POST", "/actions", {"actions": actions})
        self.request("DELETE", "/actions")

    def screenshot(self):
        return base64.b64decode(self.request("GET", "/screenshot"))

    def close(self):
        try:
            self.request("DELETE", "")
        except (EngineError, urllib.error.URLError, OSError):
            pass
        self.process.terminate()
        self.process.wait()
        self.log.close()


class HeadlessFirefox(Firefox):
    """Firefox ESR with no window and WebGL off, as where its GPU is blocked (headless
    Firefox offers software WebGL here), and service workers off, as a school's
    policy may have them."""

    name = "Firefox ESR, headless, without WebGL and service workers"
    options = ["--headless"]
    prefs = {"webgl.disabled": True, "dom.serviceWorkers.enabled": False}
    service_workers = False


# The engines under a pupil's colour scheme, each with the media query that it
# must then match: the desktop's dark mode, and a contrast theme's forced colours
# (WebKit has none).
class DarkFirefox(Firefox):
    name = "Firefox ESR, dark"
    prefs = {"ui.systemUsesDarkTheme": 1}
    media = "(prefers-color-scheme: dark)"


class ForcedColoursFirefox(Firefox):
    name = "Firefox ESR, forced colours"
    prefs = {"ui.systemUsesDarkTheme": 1, "browser.display.document_color_use": 2}
    media = "(forced-colors: active)"


class DarkWebKit(WebKit):
    name = "WebKitGTK, dark"
    options = ["--dark-mode"]
    media = "(prefers-color-scheme: dark)"


ENGINES = {"firefox": Firefox, "webkit": WebKit, "firefox-headless": HeadlessFirefox}
SCHEME_ENGINES = {"firefox-dark": DarkFirefox, "firefox-forced-colours": ForcedColoursFirefox,
                  "webkit-dark": DarkWebKit}
