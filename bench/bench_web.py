#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Measures Velkaro in headless Chromium, served from loopback:
the download, gzip-compressed, the zip and what the page's worker keeps; the
first frame after navigation on a first visit, beside the same page without
its worker, on a later visit from the worker's cache, and from the single
file opened from disk; and a run of
32767 trials as the page shows it, against the same page without its mirror
for assistive technology, and against a build that does not give control back
until the run ends (bench_unpaced).

    bench_web.py BUILD_DIR [LOADS]

Frames are the page's animation frames, timed by a wrapper around
requestAnimationFrame that the page is given before it loads.
"""
import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, "..", "src", "webbridge", "tests"), os.path.join(here, "..", "dist", "tests")]
from chromium_page import RUN, Browser, Page, Server, fail, unpack_page  # noqa: E402
from installed_page import release_of  # noqa: E402

FRAME_TIMES = """
window.velkaroFrames = [];
window.velkaroClicks = [];
const requestFrame = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (callback) => requestFrame((time) => {
  const start = performance.now();
  callback(time);
  window.velkaroFrames.push([start, performance.now()]);
});
window.addEventListener('pointerup', () => window.velkaroClicks.push(performance.now()), true);
"""
PAGE_FILES = ("index.html", "mirror.js", "qtloader.js", "velkaro.js", "velkaro.wasm", "velkaro.png")
MIRROR_SCRIPT = '  <script src="mirror.js"></script>\n'
WORKER_CALL = "        keepForOffline();\n"
# Whether the page's worker is active and has kept a release.
WORKER_READY = "(async () => !!(await navigator.serviceWorker.getRegistration())?.active && (await caches.keys()).length > 0)()"


def spread(values, unit, digits=2):
    return f"{statistics.median(values):.{digits}f} {unit} ({min(values):.{digits}f}-{max(values):.{digits}f})"


def load(browser, page, url):
    """Loads the page afresh; the time from navigation to its first frame, in seconds."""
    browser.send("Page.navigate", url=url)
    deadline = time.monotonic() + 60
    while not browser.evaluate("window.velkaroFrames && window.velkaroFrames.length > 0 && "
                               "!document.getElementById('window').closest('[hidden]')"):
        if time.monotonic() > deadline:
            fail(f"{url} shows no frame within a minute")
        time.sleep(0.05)
    time.sleep(1)
    page.find_window()
    return browser.evaluate("window.velkaroFrames[0][1]") / 1000


def first_visit(browser, page, url, origin):
    """A load with nothing of the page's origin kept: no worker, no cache."""
    browser.send("Storage.clearDataForOrigin", origin=origin, storageTypes="service_workers,cache_storage")
    return load(browser, page, url)


def timed_run(browser, page):
    """Runs 32767 trials; the run's time on screen and its frames."""
    page.type_count("32767")
    browser.evaluate("window.velkaroFrames.length = 0; window.velkaroClicks.length = 0")
    page.click(RUN)
    # The run has ended once no frame has come for a second.
    previous = -1
    while True:
        time.sleep(1)
        count = browser.evaluate("window.velkaroFrames.length")
        if count == previous:
            break
        previous = count
    clicked = browser.evaluate("window.velkaroClicks[window.velkaroClicks.length - 1]")
    frames = [frame for frame in browser.evaluate("window.velkaroFrames") if frame[0] >= clicked]
    seconds = (frames[-1][1] - clicked) / 1000
    gaps = [b[0] - a[0] for a, b in zip(frames, frames[1:])]
    return seconds, len(frames), max(gaps, default=0)


def main():
    build = sys.argv[1]
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    scratch = tempfile.mkdtemp(prefix="velkaro-bench-web-")
    zip_path = next(os.path.join(build, name) for name in os.listdir(build) if name.endswith("-web.zip"))
    folder = unpack_page(zip_path, scratch)
    # The build that does not give control back, beside the real one.
    for suffix in (".js", ".wasm"):
        shutil.copy(os.path.join(build, "bench", "bench_unpaced" + suffix), folder)
    with open(os.path.join(folder, "index.html")) as page_file:
        real_page = page_file.read()
    unpaced_page = real_page
    for name in ('"velkaro.js"', "'velkaro.wasm'", "window.velkaro_entry"):
        if name not in real_page:
            fail(f"the page does not load the program as expected: no {name}")
        unpaced_page = unpaced_page.replace(name, name.replace("velkaro", "bench_unpaced"))
    with open(os.path.join(folder, "unpaced.html"), "w") as page_file:
        page_file.write(unpaced_page)
    # Without its script the page has no mirror, and the program makes none.
    if MIRROR_SCRIPT not in real_page:
        fail("the page does not load the mirror's script as expected")
    with open(os.path.join(folder, "nomirror.html"), "w") as page_file:
        page_file.write(real_page.replace(MIRROR_SCRIPT, ""))
    # The page as it was before it had a worker.
    if WORKER_CALL not in real_page:
        fail("the page does not start its worker as expected")
    with open(os.path.join(folder, "noworker.html"), "w") as page_file:
        page_file.write(real_page.replace(WORKER_CALL, ""))

    sizes = {}
    for name in PAGE_FILES:
        with open(os.path.join(folder, name), "rb") as f:
            sizes[name] = len(gzip.compress(f.read(), 9))
    print(f"download, gzip -9: {sum(sizes.values()) / 1e6:.2f} MB "
          + ", ".join(f"{name} {size / 1e3:.0f} kB" for name, size in sizes.items()))
    kept = release_of(folder)[1]
    print(f"zip: {os.path.getsize(zip_path) / 1e6:.2f} MB; the worker keeps {len(kept)} files,"
          f" {sum(os.path.getsize(os.path.join(folder, name)) for name in kept) / 1e6:.2f} MB")
    single = next(os.path.join(build, name) for name in os.listdir(build) if name.endswith(".html"))
    print(f"single file: {os.path.getsize(single) / 1e6:.2f} MB")

    server = Server(folder)
    browser = Browser(os.path.join(scratch, "profile"))
    try:
        page = Page(browser, scratch)
        browser.send("Page.enable")
        browser.send("Network.enable")
        browser.send("Network.setCacheDisabled", cacheDisabled=True)
        browser.send("Page.addScriptToEvaluateOnNewDocument", source=FRAME_TIMES)

        # The page and the page without its worker in turn, each a first visit.
        first_frames, without_worker = [], []
        for _ in range(loads):
            without_worker.append(first_visit(browser, page, server.url + "noworker.html", server.url[:-1]))
            first_frames.append(first_visit(browser, page, server.url + "index.html", server.url[:-1]))
        print(f"first frame after navigation, first visit: {spread(first_frames, 's')}")
        print(f"the same, the page without its worker:     {spread(without_worker, 's')}")
        deadline = time.monotonic() + 60
        while not browser.evaluate(WORKER_READY):
            if time.monotonic() > deadline:
                fail("the page's worker has kept nothing within a minute")
            time.sleep(0.2)
        cached = [load(browser, page, server.url + "index.html") for _ in range(loads)]
        print(f"first frame after navigation, a later visit from the worker's cache: {spread(cached, 's')}")
        single_url = "file://" + os.path.abspath(single)
        first_frames = [load(browser, page, single_url) for _ in range(loads)]
        print(f"first frame of the single file from disk: {spread(first_frames, 's')}")

        # The three in turn, so that the machine's load touches them alike.
        paced, unmirrored, unpaced = [], [], []
        for _ in range(5):
            load(browser, page, server.url + "index.html")
            paced.append(timed_run(browser, page))
            load(browser, page, server.url + "nomirror.html")
            unmirrored.append(timed_run(browser, page)[0])
            load(browser, page, server.url + "unpaced.html")
            unpaced.append(timed_run(browser, page)[0])
    finally:
        browser.close()

    seconds = [run[0] for run in paced]
    rates = [run[1] / run[0] for run in paced]
    gaps = [run[2] for run in paced]
    ratios = [a / b for a, b in zip(seconds, unpaced)]
    print(f"32767 trials, giving control back every frame: {spread(seconds, 's')}, "
          f"{spread(rates, 'frames/s', 0)}, longest gap between frames {max(gaps):.0f} ms")
    print(f"32767 trials, the same without the mirror:      {spread(unmirrored, 's')}")
    print(f"32767 trials, not giving control back:         {spread(unpaced, 's')}")
    print(f"ratio with the mirror to without, run by run: {spread([a / b for a, b in zip(seconds, unmirrored)], '')}")
    print(f"ratio to not giving control back, run by run: {spread(ratios, '')}")


if __name__ == "__main__":
    main()
