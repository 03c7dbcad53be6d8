#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""The configured installer's product as release VERSION (four fields) would
have it, for the checks of an upgrade: its version as Windows Installer
compares it (the first, second and last fields, as the build gives it),
wherever it stands, its description, and its product and package codes,
drawn as the build draws them.

    later_release.py VERSION < velkaro.wxs > velkaro-VERSION.wxs
"""
import re
import sys
import uuid


def main(version):
    major, minor, _, tweak = version.split(".")
    wxs = sys.stdin.read()
    upgrade = uuid.UUID(re.search(r'UpgradeCode="([^"]+)"', wxs)[1])
    wxs = re.sub(r'(<Product Id=")[^"]+', lambda m: m[1] + str(uuid.uuid5(upgrade, f"product {version}")), wxs)
    wxs = re.sub(r'(<Package Id=")[^"]+', lambda m: m[1] + str(uuid.uuid5(upgrade, f"package {version}")), wxs)
    # The version wherever it stands: the product's, and the bounds of its upgrades.
    current = re.search(r'<Product [^>]*Version="([^"]+)"', wxs)[1]
    wxs = wxs.replace(f'="{current}"', f'="{major}.{minor}.{tweak}"')
    sys.stdout.write(re.sub(r'Description="Velkaro [0-9.]+"', f'Description="Velkaro {version}"', wxs))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
