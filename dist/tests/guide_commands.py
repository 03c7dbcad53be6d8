#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Prints the commands that a guide gives in its code blocks of one kind
(```bat, ```sh), one a line, without the lines of comment, so that the checks
run what the reader is told to run:

    guide_commands.py GUIDE KIND [START]

With START, only the one command that begins with it; none, or more than one,
fails.
"""
import re
import sys

COMMENT = re.compile(r"^\s*(rem\s|::|#)", re.I)


def commands(path, kind):
    found, inside = [], False
    with open(path, encoding="utf-8") as guide:
        for line in guide:
            fence = re.match(r"^```\s*(\S*)", line)
            if fence:
                inside = not inside and fence.group(1) == kind
                continue
            if inside and line.strip() and not COMMENT.match(line):
                found.append(line.strip())
    return found


def main():
    path, kind, *start = sys.argv[1:]
    found = commands(path, kind)
    if start:
        found = [command for command in found if command.startswith(start[0])]
        if len(found) != 1:
            sys.exit(f"{path}: {len(found)} {kind} commands start with {start[0]!r}, not one")
    if not found:
        sys.exit(f"{path}: no {kind} command")
    print("\n".join(found))


if __name__ == "__main__":
    main()
