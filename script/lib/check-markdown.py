#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Renders every Markdown file of the project as GitHub does (Debian's
cmark-gfm) and fails where the rendering is broken: a picture or a heading
that lands inside a code block (a fence closed by a line with text after it
closes nothing), or a local link or picture that names a missing file.

    check-markdown.py [ROOT]
"""
import fnmatch
import html
import os
import re
import subprocess
import sys

CODE_BLOCK = re.compile(r"<pre[^>]*><code[^>]*>(.*?)</code></pre>", re.S)
# What in a code block's text was meant as Markdown around it.
STRAYS = re.compile(r"^\s*(!\[|#{1,6} |<img\b)", re.M)
TARGET = re.compile(r'<(?:a|img)\b[^>]*?\b(?:href|src)="([^"]*)"')


def markdown_files(root):
    for folder, subfolders, files in os.walk(root):
        # Build trees and anything hidden hold no document of ours.
        subfolders[:] = sorted(d for d in subfolders if not d.startswith((".", "build")) and d != "node_modules")
        for name in sorted(files):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def left_out_of_archives(root):
    """What .gitattributes keeps out of a source archive: in one, a document may
    name it without it being there."""
    if os.path.exists(os.path.join(root, ".git")):
        return []
    try:
        with open(os.path.join(root, ".gitattributes"), encoding="utf-8") as attributes:
            return [line.split()[0] for line in attributes if "export-ignore" in line.split()[1:]]
    except FileNotFoundError:
        return []


def problems(path, root, absent_by_design):
    with open(path, encoding="utf-8") as source:
        rendered = subprocess.run(["cmark-gfm", "--unsafe", "-e", "table"], stdin=source, capture_output=True,
                                  text=True, check=True).stdout
    for block in CODE_BLOCK.findall(rendered):
        for stray in STRAYS.finditer(html.unescape(block)):
            line = html.unescape(block)[stray.start():].strip().splitlines()[0]
            yield f"inside a code block: {line[:70]}"
    outside = CODE_BLOCK.sub("", rendered)
    for target in TARGET.findall(outside):
        target = html.unescape(target).split("#")[0]
        if not target or re.match(r"^[a-z][a-z0-9+.-]*:", target):
            continue
        named = os.path.normpath(os.path.join(os.path.dirname(path), target))
        if os.path.exists(named):
            continue
        if any(fnmatch.fnmatch(os.path.relpath(named, root), pattern) for pattern in absent_by_design):
            continue
        yield f"names a missing file: {target}"


def main(root):
    failures = 0
    absent_by_design = left_out_of_archives(root)
    for path in markdown_files(root):
        for problem in problems(path, root, absent_by_design):
            print(f"{os.path.relpath(path, root)}: {problem}", file=sys.stderr)
            failures += 1
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
