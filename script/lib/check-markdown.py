#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Renders every Markdown file of the project as GitHub does (Debian's
cmark-gfm) and fails where the rendering is broken: a picture or a heading
that lands inside a code block (a fence closed by a line with text after it
closes nothing), or a local link or picture that names a missing file.

    check-markdown.py [ROOT]
"""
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


def problems(path):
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
        if not os.path.exists(os.path.join(os.path.dirname(path), target)):
            yield f"names a missing file: {target}"


def main(root):
    failures = 0
    for path in markdown_files(root):
        for problem in problems(path):
            print(f"{os.path.relpath(path, root)}: {problem}", file=sys.stderr)
            failures += 1
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
