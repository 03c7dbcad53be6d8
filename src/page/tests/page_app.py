# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""The page as an app to install, in Chromium: its manifest as Chromium reads
it, its installability, and its icons, each the window's own heart enlarged
by a whole factor. Used by check_web_zip.py."""
import json
import math
import os
import re
import struct
import subprocess
import urllib.request

from chromium_page import fail


GUIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "docs", "ja", "school-it.md")


def check_served_types(site):
    """The three files whose type a browser insists on come with the types that
    the guide for a school's IT says Debian's web servers give them."""
    with open(GUIDE, encoding="utf-8") as guide:
        told = re.findall(r"`([\w.-]+)` は `([\w.+-]+/[\w.+-]+)`", guide.read())
    if sorted(name for name, _ in told) != ["manifest.webmanifest", "service-worker.js", "velkaro.wasm"]:
        fail(f"the guide for a school's IT names the types of {told}, not of the page's three files")
    for name, media_type in told:
        with urllib.request.urlopen(site + name) as response:
            served = response.headers.get_content_type()
        if served != media_type:
            fail(f"{name} comes as {served}, where the guide says {media_type}")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail(f"{os.path.basename(path)} is no PNG")
    return struct.unpack(">II", head[16:24])


def pixels(path, scratch):
    """The picture's pixels as rows of (r, g, b, a)."""
    width, height = png_size(path)
    raw = os.path.join(scratch, "pixels.rgba")
    subprocess.run(["convert", path, "-depth", "8", f"rgba:{raw}"], check=True)
    with open(raw, "rb") as f:
        data = f.read()
    return [[tuple(data[(y * width + x) * 4:(y * width + x) * 4 + 4]) for x in range(width)] for y in range(height)]


def ink_box(picture, background):
    """The least box around what is not the background: left, top, right, bottom (exclusive)."""
    ink = [(x, y) for y, row in enumerate(picture) for x, pixel in enumerate(row) if pixel != background]
    return (min(x for x, _ in ink), min(y for _, y in ink), max(x for x, _ in ink) + 1, max(y for _, y in ink) + 1)


def check_heart(path, heart_path, scratch, face=None):
    """The icon is the window's 32-pixel heart enlarged by a whole factor, pixel for pixel,
    centred; around it transparent or, where face is given, that colour. The factor."""
    icon, heart = pixels(path, scratch), pixels(heart_path, scratch)
    name, size = os.path.basename(path), len(icon)
    background = (0, 0, 0, 0) if face is None else (*bytes.fromhex(face[1:]), 255)
    heart = [[background if pixel[3] == 0 else pixel for pixel in row] for row in heart]
    left, top, right, _ = ink_box(heart, background)
    icon_left, icon_top, icon_right, _ = ink_box(icon, background)
    factor = (icon_right - icon_left) // (right - left)
    margin = icon_left - left * factor
    if factor < 1 or margin * 2 + 32 * factor != size or icon_top - top * factor != margin:
        fail(f"{name}: the heart is not enlarged by a whole factor in the icon's middle")
    for y, row in enumerate(icon):
        for x, pixel in enumerate(row):
            inside = margin <= x < margin + 32 * factor and margin <= y < margin + 32 * factor
            wanted = heart[(y - margin) // factor][(x - margin) // factor] if inside else background
            if pixel != wanted:
                fail(f"{name} is not the heart enlarged {factor} times: at ({x}, {y}) {pixel}, not {wanted}")
    return factor


def check_manifest(browser, folder, site, scratch):
    """What Chromium reads of the page's manifest, its installability, and the icons."""
    answer = browser.send("Page.getAppManifest")
    if answer.get("errors") or answer.get("url") != site + "manifest.webmanifest":
        fail(f"the page's manifest: {answer.get('url')!r}, errors {answer.get('errors')}")
    manifest = answer["manifest"]
    wanted = {"name": "Velkaro", "startUrl": site, "scope": site, "id": site, "display": "kStandalone",
              "themeColor": "rgba(239,239,239,1)", "backgroundColor": "rgba(236,236,236,1)"}
    read = {key: manifest.get(key) for key in wanted}
    written = json.loads(answer["data"])
    if read != wanted or written.get("lang") != "ja":
        fail(f"the manifest reads {read}, lang {written.get('lang')!r}, not {wanted}, lang ja")
    errors = browser.send("Page.getInstallabilityErrors")["installabilityErrors"]
    if errors:
        fail(f"Chromium does not find the page installable: {errors}")

    heart = os.path.join(folder, "velkaro.png")
    sizes = {}
    for icon in written["icons"]:
        path = os.path.join(folder, icon["src"])
        width, height = png_size(path)
        if icon["sizes"] != f"{width}x{height}" or width != height:
            fail(f"{icon['src']} is {width} x {height}, not the {icon['sizes']} its manifest says")
        maskable = icon.get("purpose") == "maskable"
        # The window's face, the installed page's theme, behind the heart of opaque icons.
        factor = check_heart(path, heart, scratch, written["theme_color"] if maskable else None)
        # What any mask keeps: the circle of four fifths of the icon's width.
        if maskable and math.hypot(32 * factor / 2, 32 * factor / 2) > 0.4 * width:
            fail(f"{icon['src']}: the heart reaches outside the circle a mask keeps")
        sizes[(width, icon.get("purpose", "any"))] = factor
    if not {(192, "any"), (512, "any"), (512, "maskable")} <= set(sizes):
        fail(f"the manifest's icons are {sorted(sizes)}, without 192 and 512 pixels and a maskable one")
    touch = browser.evaluate("document.querySelector('link[rel=apple-touch-icon]')?.getAttribute('href')")
    if not touch or png_size(os.path.join(folder, touch)) != (180, 180):
        fail(f"the page's apple-touch-icon is {touch!r}, not a 180-pixel PNG")
    check_heart(os.path.join(folder, touch), heart, scratch, written["theme_color"])
