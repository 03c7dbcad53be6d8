#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""wixl-heat's file list with each directory named by its path in the stage,
and listed once.

    name_directories.py < heat.wxs > files.wxs

wixl-heat draws the Id of each directory it lists at random, so that two runs
over the same files make different packages; the files' and components' Ids
it derives from their paths already. It lists a folder again after each
folder inside it that comes between its files, which one Id a path makes a
package with two directories of one Id: the second's files go into the first.
"""
import hashlib
import sys
import xml.etree.ElementTree as ElementTree

NAMESPACE = "http://schemas.microsoft.com/wix/2006/wi"
ElementTree.register_namespace("", NAMESPACE)


def name(element, path):
    first = {}
    for directory in element.findall(f"{{{NAMESPACE}}}Directory"):
        if directory.get("Name") in first:
            first[directory.get("Name")].extend(list(directory))
            element.remove(directory)
        else:
            first[directory.get("Name")] = directory
    for directory in element.findall(f"{{{NAMESPACE}}}Directory"):
        inner = f"{path}/{directory.get('Name')}"
        directory.set("Id", "dir" + hashlib.md5(inner.encode()).hexdigest().upper())
        name(directory, inner)


tree = ElementTree.parse(sys.stdin)
for reference in tree.getroot().iter(f"{{{NAMESPACE}}}DirectoryRef"):
    name(reference, reference.get("Id"))
tree.write(sys.stdout.buffer, encoding="utf-8", xml_declaration=True)
