#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Puts the page together in a folder: index.html with the window, its style,
the fonts that draw it and its pictures inside, so that the window shows from
the page alone, and the script that runs it; beside it the page's icons and
the app's manifest.

    assemble.py OUTPUT_DIR TEMPLATE WINDOW_DIR STYLE SCRIPTS PICTURES_DIR MANIFEST FACE BACKGROUND FONT...

WINDOW_DIR holds what pagehtml wrote of the window: its elements
(window.html), their style (window.css) and the window as data (window.json).
SCRIPTS are the script's parts, separated by ";", in order: one closure, so
that each part sees what the ones before it declared.
FACE is the window's face (#rrggbb), also behind the heart of an opaque icon;
BACKGROUND the page's around it. FONT is
FAMILY|WEIGHT|FILE, a WOFF2 file; one whose family ends in " Full" is left
beside the page, fetched once a text needs a character of it.
"""
import base64
import json
import os
import sys

from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402

# The page's margin around the window, on every side.
PAGE_MARGIN = 24


def data_address(kind, data):
    return f"data:{kind};base64,{base64.b64encode(data).decode('ascii')}"


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def without_spdx(text):
    return "\n".join(line for line in text.splitlines() if "SPDX-" not in line)


RESULT_CHARACTERS = "0123456789.-"


def result_cells(face, fonts):
    """A result label draws each character in a cell as wide as its advance,
    rounded to whole pixels, as the desktop's does, so that a digit looks the
    same wherever it stands: a rule per character, for the cells the script makes."""
    size = face["pixels"]
    path = next(path for _, _, path in (font.split("|") for font in fonts)
                if os.path.basename(path) == f"{face['font']}.woff2")
    font = TTFont(path)
    cmap, units = font.getBestCmap(), font["head"].unitsPerEm
    return [f".result .c{ord(c)} {{ width: {round(font['hmtx'][cmap[ord(c)]][0] * size / units)}px; }}"
            for c in RESULT_CHARACTERS]


def without_comment_lines(script):
    """The script as the page carries it: its lines of comment are for its readers here."""
    return "\n".join(line for line in script.splitlines() if not line.lstrip().startswith("//"))


def script_of(parts, window):
    """The parts in one closure, with what the script needs of the window's make-up written in."""
    data = json.dumps({key: window[key] for key in ("suits", "ranks", "results")})
    return ("'use strict';\n\n(() => {\n"
            + "\n\n".join(without_comment_lines(read(part)).strip("\n") for part in parts.split(";"))
            + "\n})();").replace("@WINDOW_DATA@", data)


def write_manifest(template, output, face, background):
    manifest = json.loads(without_spdx(read(template)))
    manifest.update(theme_color=face, background_color=background, icons=pictures.manifest_icons())
    with open(os.path.join(output, "manifest.webmanifest"), "w", encoding="utf-8", newline="\n") as out:
        out.write(json.dumps(manifest, ensure_ascii=False, indent=2) + "\n")


def main(output, template, window_dir, style, scripts, picture_dir, manifest, face, background, *fonts):
    window = json.loads(read(os.path.join(window_dir, "window.json")))
    rules = [read(os.path.join(window_dir, "window.css")).rstrip("\n")]
    rules += result_cells(window["faces"]["face-result"], fonts)
    for font in fonts:
        family, weight, path = font.split("|")
        name = os.path.basename(path)
        with open(path, "rb") as source:
            data = source.read()
        if family.endswith(" Full"):
            with open(os.path.join(output, name), "wb") as copy:
                copy.write(data)
            address, display = name, "swap"
        else:
            address, display = data_address("font/woff2", data), "block"
        rules.append(f'@font-face {{ font-family: "{family}"; font-weight: {weight};'
                     f' src: url({address}) format("woff2"); font-display: {display}; }}')
    for picture in window["pictures"]:
        pixels = pictures.read_xpm(os.path.join(picture_dir, f"{picture}32.xpm"))
        rules.append(f".{picture} {{ background-image: url({data_address('image/png', pictures.png(pixels))}); }}")
    heart = pictures.read_xpm(os.path.join(picture_dir, "heart32.xpm"))
    for name, (factor, size, opaque, _) in pictures.ICONS.items():
        with open(os.path.join(output, name), "wb") as icon:
            icon.write(pictures.png(pictures.enlarged(heart, factor, size, face if opaque else None)))
    write_manifest(manifest, output, face, background)

    page = without_spdx(read(template))
    style_text = (without_spdx(read(style)).replace("@WINDOW_FACE@", face).replace("@PAGE_BACKGROUND@", background)
                  .replace("@PAGE_MARGIN@", str(PAGE_MARGIN)))
    page = (page.replace("@STYLE@", style_text + "\n" + "\n".join(rules))
                .replace("@VIEWPORT_WIDTH@", str(window["client"][0] + 2 * PAGE_MARGIN))
                .replace("@PAGE_ICON@", pictures.icon_for("page"))
                .replace("@HOME_SCREEN_ICON@", pictures.icon_for("home screen"))
                .replace("@WINDOW@", read(os.path.join(window_dir, "window.html")).rstrip("\n"))
                .replace("@SCRIPT@", script_of(scripts, window)))
    with open(os.path.join(output, "index.html"), "w", encoding="utf-8", newline="\n") as out:
        out.write(page)


if __name__ == "__main__":
    if len(sys.argv) < 10:
        sys.exit(__doc__)
    main(*sys.argv[1:])
