# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""The window's pictures (src/resources/pictures/*.xpm) as PNG files, for the
page: each picture as the buttons show it, and the heart as the page's icons,
enlarged by a whole factor, pixel for pixel, as the desktop's icons are."""
import re
import struct
import zlib


def read_xpm(path):
    """The picture's pixels as rows of (r, g, b, a)."""
    with open(path, encoding="ascii") as source:
        strings = re.findall(r'"([^"]*)"', source.read())
    width, height, colours, per_pixel = map(int, strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, value = line[:per_pixel], line[per_pixel:].split()[-1]
        palette[key] = (0, 0, 0, 0) if value.lower() == "none" else (*bytes.fromhex(value[1:]), 255)
    rows = strings[1 + colours:1 + colours + height]
    return [[palette[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)] for row in rows]


def png(pixels):
    """An RGBA PNG of the pixels, the same bytes every time."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in pixels)
    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def enlarged(pixels, factor, size, face=None):
    """The picture enlarged factor times, centred on a square of size pixels,
    transparent around it or, where face (#rrggbb) is given, that colour."""
    ground = (0, 0, 0, 0) if face is None else (*bytes.fromhex(face[1:]), 255)
    side = len(pixels) * factor
    margin = (size - side) // 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            inside = margin <= x < margin + side and margin <= y < margin + side
            pixel = pixels[(y - margin) // factor][(x - margin) // factor] if inside else ground
            row.append(ground if pixel[3] == 0 else pixel)
        rows.append(row)
    return rows


# The page's icons, each the heart enlarged by a whole factor: the page's own,
# a home screen's square (iPad's, of 180 pixels) and an app's, one of them
# maskable, its heart inside the circle any mask keeps. Where an icon goes:
# "page" is the page's own, "home screen" the apple-touch-icon; "any" and
# "maskable" are the manifest's purposes.
ICONS = {  # file: (factor, size, opaque, where)
    "velkaro.png": (1, 32, False, "page"),
    "apple-touch-icon.png": (5, 180, True, "home screen"),
    "velkaro-192.png": (6, 192, False, "any"),
    "velkaro-512.png": (16, 512, False, "any"),
    "velkaro-maskable-512.png": (9, 512, True, "maskable"),
}


def icon_for(where):
    return next(name for name, (_, _, _, place) in ICONS.items() if place == where)


def manifest_icons():
    """The manifest's icons, as it lists them."""
    return [{"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": where}
            for name, (_, size, _, where) in ICONS.items() if where in ("any", "maskable")]
