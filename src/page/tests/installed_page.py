# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""The page on the visits after the first, as its service worker keeps it: with
the server gone it opens and runs all the same, it keeps the release's own
files and nothing else, and a new release on the same address reaches it by
the second visit, the old release's cache deleted. Used by check_web_zip.py
(Chromium) and check_page_engines.py (Firefox ESR, WebKitGTK).
"""
import os
import re
import subprocess
import time

STAMP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "dist", "web",
                     "stamp-release.cmake")
# What a changed release carries that the first does not.
CHANGE = '<meta name="velkaro-check" content="a changed release">'
SHOWS_CHANGE = "!!document.querySelector('meta[name=velkaro-check]')"

# The worker's state and every cache of the page's origin, with the addresses each holds.
KEPT = """(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  const held = {};
  for (const name of await caches.keys())
    held[name] = (await (await caches.open(name)).keys()).map((request) => request.url);
  return { active: registration && registration.active ? registration.active.state : null,
           controlled: !!navigator.serviceWorker.controller, caches: held };
})()"""


class Failure(Exception):
    pass


def release_of(folder):
    """The release the folder's worker was stamped for, as its cache's name ends, and the files it keeps."""
    with open(os.path.join(folder, "service-worker.js"), encoding="utf-8") as f:
        worker = f.read()
    version = re.search(r"\nconst version = '([^']+)';", worker)
    contents = re.search(r"\nconst contents = '([0-9a-f]{64})';", worker)
    files = re.search(r"\nconst files = \[([^]]*)\];", worker)
    if not (version and contents and files):
        raise Failure("the page's service worker names no stamped release and its files")
    return f"{version[1]} {contents[1]}", re.findall(r"'([^']+)'", files[1])


def publish_changed_release(folder):
    """Changes the page a little, as a new release would, stamped as the build stamps one."""
    path = os.path.join(folder, "index.html")
    with open(path, encoding="utf-8") as f:
        page = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(page.replace("<head>\n", f"<head>\n  {CHANGE}\n", 1))
    subprocess.run(["cmake", f"-DFOLDER={folder}", "-P", STAMP], check=True)


def wait_for_release(evaluate, release, seconds=60):
    """The page's caches once its worker is active and one cache holds the release, the
    release's alone."""
    deadline = time.monotonic() + seconds
    while True:
        state = evaluate(KEPT)
        if state["active"] == "activated" and list(state["caches"]) and \
                all(name.endswith(" " + release) for name in state["caches"]):
            return state
        if time.monotonic() > deadline:
            raise Failure(f"the page's worker has not kept release {release[:20]}… within {seconds} s: {state}")
        time.sleep(0.3)


def check_kept(state, server_url, files):
    kept = list(state["caches"].values())
    wanted = sorted(server_url + name for name in files)
    if len(kept) != 1 or sorted(kept[0]) != wanted:
        raise Failure(f"the page keeps {kept}, not its own files {wanted}")


def check_later_visits(site, server, folder):
    """site: load(url) until the window is drawn, evaluate(expression) awaiting a promise,
    run_thousand(), which fails unless a run of 1000 trials shows its count. The server
    serves folder and can be stopped and started again on the same address."""
    url = server.url + "index.html"
    site.load(url)
    release, files = release_of(folder)
    check_kept(wait_for_release(site.evaluate, release), server.url, files)

    server.stop()
    try:
        site.load(url)
        if not site.evaluate("!!navigator.serviceWorker.controller"):
            raise Failure("with the server gone, the page opened but not from its worker")
        site.run_thousand()
        check_kept(site.evaluate(KEPT), server.url, files)
    finally:
        server.start()

    publish_changed_release(folder)
    changed, _ = release_of(folder)
    # The first visit after it brings the new release in the background...
    site.load(url)
    state = wait_for_release(site.evaluate, changed)
    check_kept(state, server.url, files)
    # ...which the second opens in.
    site.load(url)
    if not site.evaluate(SHOWS_CHANGE):
        raise Failure("the second visit after a new release still opens the old one")
