#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""wixl-heat's file list with each directory named by its path in the stage.

    name_directories.py < heat.wxs > files.wxs

wixl-heat draws the Id of each directory it lists at random, so that two runs
over the same files make different packages; the files' and components' Ids
it derives from their paths already.
"""
import hashlib
import sys
import xml.etree.ElementTree as ElementTree

NAMESPACE = "http://schemas.microsoft.com/wix/2006/wi"
ElementTree.register_namespace("", NAMESPACE)


def name(element, path):
    for directory in element.findall(f"{{{NAMESPACE}}}Directory"):
        inner = f"{path}/{directory.get('Name')}"
        directory.set("Id", "dir" + hashlib.md5(inner.encode()).hexdigest().upper())
        name(directory, inner)


tree = ElementTree.parse(sys.stdin)
for reference in tree.getroot().iter(f"{{{NAMESPACE}}}DirectoryRef"):
    name(reference, reference.get("Id"))
tree.write(sys.stdout.buffer, encoding="utf-8", xml_declaration=True)
