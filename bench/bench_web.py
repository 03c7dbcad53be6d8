#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Measures the page as script/web packs it, served from loopback:

- the bytes of a first visit (the page, its core, its icon, and what its worker
  then keeps), from a server that compresses (gzip -9) and from a stock one
  that compresses nothing; the one-file page;
- on Lighthouse's mobile profile with devtools throttling (Slow 4G, the CPU
  slowed 4 times), in one run beside a bare 2-KiB page of 52 positioned cells:
  the window drawn (Lighthouse's last visual change) and the four scores;
- under the same throttling, a card clicked as soon as it shows, until the
  page reads it marked, as a ratio to the bare page's drawing;
- unthrottled, runs of 32767 trials: from the click on 実行 to the results'
  announcement, and the display frames on the way.

    bench_web.py BUILD_DIR

Lighthouse 12.2.3 comes from npm, into the cache (~/.cache/velkaro/lighthouse).
"""
import glob
import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, "..", "src", "page", "tests"), os.path.join(here, "..", "dist", "tests")]
from chromium_page import RUN, Browser, Page, Server, fail, unpack_page  # noqa: E402
from installed_page import release_of  # noqa: E402

LIGHTHOUSE = "12.2.3"
# Lighthouse's mobile profile, applied for real by the browser (devtools throttling).
LATENCY_MS, DOWNLOAD_KBPS, UPLOAD_KBPS, CPU_SLOWDOWN = 150 * 3.75, 1.6 * 1024 * 0.9, 750 * 0.9, 4
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]


def bare_page():
    cells = "".join(f'<div style="left:{60 + 40 * (i % 13)}px;top:{56 + 40 * (i // 13)}px">{RANKS[i % 13]}</div>'
                    for i in range(52))
    return ('<!doctype html><html lang="ja"><head><meta charset="utf-8"><meta name="viewport" content="width=642">'
            '<title>bare</title><meta name="description" content="A bare page of 52 cells.">'
            '<style>div{position:absolute;width:33px;height:25px;background:#000;color:#e0e0e0;'
            f'text-align:center}}</style></head><body>{cells}</body></html>')


def first_visit_files(folder):
    """What a first visit fetches: the page and what it asks for, then all its worker keeps."""
    _, kept = release_of(folder)
    return ["index.html", "velkaro.wasm", "velkaro.png", "service-worker.js"] + kept


def lighthouse(url, report):
    cache = os.path.expanduser("~/.cache/velkaro/lighthouse")
    binary = os.path.join(cache, "node_modules", ".bin", "lighthouse")
    if not os.path.exists(binary):
        subprocess.run(["npm", "install", "--prefix", cache, "-E", f"lighthouse@{LIGHTHOUSE}"], check=True,
                       stdout=subprocess.DEVNULL)
    subprocess.run([binary, url, "--chrome-path=/usr/bin/chromium", "--chrome-flags=--headless=new --no-sandbox",
                    "--throttling-method=devtools", "--form-factor=mobile", "--output=json",
                    f"--output-path={report}", "--quiet"], check=True)
    with open(report, encoding="utf-8") as f:
        result = json.load(f)
    scores = {name: round(100 * (category["score"] or 0)) for name, category in result["categories"].items()}
    drawn = result["audits"]["metrics"]["details"]["items"][0]["observedLastVisualChange"] / 1000
    return drawn, scores


def click_as_it_shows(url, scratch):
    """Seconds from navigation to the first card read marked, clicked as soon as it shows."""
    browser = Browser(os.path.join(scratch, f"profile-{time.monotonic_ns()}"))
    try:
        browser.send("Network.enable")
        browser.send("Network.setCacheDisabled", cacheDisabled=True)
        browser.send("Network.emulateNetworkConditions", offline=False, latency=LATENCY_MS,
                     downloadThroughput=DOWNLOAD_KBPS * 1024 / 8, uploadThroughput=UPLOAD_KBPS * 1024 / 8)
        browser.send("Emulation.setCPUThrottlingRate", rate=CPU_SLOWDOWN)
        browser.send("Page.enable")
        browser.send("Page.navigate", url=url)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            place = browser.evaluate("(() => { const c = document.querySelector('[data-name=\"Card(0)\"]');"
                                     " if (!c) return null; const r = c.getBoundingClientRect(); if (!r.width) return null;"
                                     " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
            if place:
                break
        for kind in ("mousePressed", "mouseReleased"):
            browser.send("Input.dispatchMouseEvent", type=kind, x=place[0], y=place[1], button="left", clickCount=1)
        while time.monotonic() < deadline:
            marked = browser.evaluate("document.querySelector('[data-name=\"Card(0)\"]')"
                                      ".getAttribute('aria-checked') === 'true' ? performance.now() : null")
            if marked:
                return marked / 1000
            time.sleep(0.01)
        fail("the card clicked as it showed was never read marked: "
             + str(browser.evaluate("document.getElementById('announcement').textContent")))
    finally:
        browser.close()


def long_run(url, scratch, runs=5):
    """Seconds and display frames of runs of 32767 trials, unthrottled: from the
    click on 実行 to the results' announcement."""
    browser = Browser(os.path.join(scratch, "profile-run"))
    page = Page(browser, scratch)
    figures = []
    try:
        browser.send("Page.enable")
        browser.send("Page.navigate", url=url)
        while not page.find_window() or not browser.evaluate("!window.velkaroEarlyInput"):
            time.sleep(0.1)
        time.sleep(1)
        for _ in range(runs):
            page.type_count("32767")
            browser.evaluate("window.frames = 0; window.started = performance.now();"
                             " if (!window.counting) { window.counting = true;"
                             " (function count() { ++window.frames; requestAnimationFrame(count); })(); }"
                             " window.said = null; new MutationObserver(() => { window.said ??= performance.now(); })"
                             ".observe(document.getElementById('announcement'), { childList: true, subtree: true,"
                             " characterData: true });")
            page.click(RUN)
            while not browser.evaluate("window.said"):
                time.sleep(0.05)
            figures.append(browser.evaluate("[(window.said - window.started) / 1000, window.frames]"))
    finally:
        browser.close()
    return figures


def main():
    build = sys.argv[1]
    scratch = tempfile.mkdtemp(prefix="velkaro-bench-")
    folder = unpack_page(glob.glob(os.path.join(build, "velkaro-*-web.zip"))[0], scratch)
    single = glob.glob(os.path.join(build, "velkaro-*.html"))[0]
    files = first_visit_files(folder)
    stock = sum(os.path.getsize(os.path.join(folder, name)) for name in files)
    compressed = 0
    for name in files:
        with open(os.path.join(folder, name), "rb") as f:
            compressed += len(gzip.compress(f.read(), 9, mtime=0))
    print(f"a first visit, {len(files)} files: {compressed / 1024:.1f} KiB compressed (gzip -9),"
          f" {stock / 1024:.1f} KiB from a stock server; the one-file page {os.path.getsize(single) / 1000:.1f} kB")

    os.mkdir(os.path.join(folder, "bare"))
    with open(os.path.join(folder, "bare", "index.html"), "w", encoding="utf-8") as f:
        f.write(bare_page())
    server = Server(folder)
    page_drawn, scores = lighthouse(server.url + "index.html", os.path.join(scratch, "page.json"))
    bare_drawn, _ = lighthouse(server.url + "bare/index.html", os.path.join(scratch, "bare.json"))
    marked = click_as_it_shows(server.url + "index.html", scratch)
    runs = long_run(server.url + "index.html", scratch)
    print(f"Lighthouse {LIGHTHOUSE}, mobile, devtools throttling, one run: the window drawn in {page_drawn:.2f} s,"
          f" the bare page in {bare_drawn:.2f} s: {page_drawn / bare_drawn:.2f} x")
    print(f"a card clicked as it showed, read marked at {marked:.2f} s: {marked / bare_drawn:.2f} x the bare page")
    print("scores: " + ", ".join(f"{name} {score}" for name, score in scores.items()))
    seconds = sorted(run[0] for run in runs)
    print(f"a run of 32767 trials, {len(runs)} runs: {seconds[0]:.2f}-{seconds[-1]:.2f} s,"
          f" median {statistics.median(seconds):.2f} s, {min(r[1] for r in runs)}-{max(r[1] for r in runs)} frames")


if __name__ == "__main__":
    main()
