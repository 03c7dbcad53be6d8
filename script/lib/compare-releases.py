#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Whether two builds made the same releases, and if not, where they part.

    compare-releases.py FIRST_DIR SECOND_DIR

Every file that FIRST_DIR's SHA256SUMS names is compared with its namesake in
SECOND_DIR. For each that differs, what differs is named: inside archives
(.deb, tar, zip, gzip) each member and header field, recursively; in a program
(ELF, PE, WebAssembly) the sections holding the differing bytes; elsewhere the
byte offsets. Exits 1 when any differs.
"""
import gzip
import io
import lzma
import struct
import sys
import tarfile
import zipfile
from pathlib import Path

SHOWN = 8  # differences told of per level, before "and N more"


def report(path, text):
    print(f"  {path}: {text}")


def limited(path, items):
    for item in items[:SHOWN]:
        report(path, item)
    if len(items) > SHOWN:
        report(path, f"... and {len(items) - SHOWN} more")


def ar_members(data):
    if not data.startswith(b"!<arch>\n"):
        return None
    members, offset = [], 8
    while offset + 60 <= len(data):
        header = data[offset:offset + 60]
        name = header[:16].decode().strip().rstrip("/")
        size = int(header[48:58])
        fields = {"mtime": header[16:28].strip(), "uid": header[28:34].strip(),
                  "gid": header[34:40].strip(), "mode": header[40:48].strip()}
        members.append((name, fields, data[offset + 60:offset + 60 + size]))
        offset += 60 + size + (size & 1)
    return members


def tar_members(data):
    try:
        with tarfile.open(fileobj=io.BytesIO(data)) as archive:
            members = []
            for info in archive.getmembers():
                fields = {"mode": oct(info.mode), "uid": info.uid, "gid": info.gid, "uname": info.uname,
                          "gname": info.gname, "mtime": info.mtime, "type": info.type,
                          "link": info.linkname, "pax": info.pax_headers}
                content = archive.extractfile(info).read() if info.isfile() else b""
                members.append((info.name, fields, content))
            return members
    except (tarfile.TarError, EOFError, lzma.LZMAError, OSError):
        return None


def zip_members(data):
    try:
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            return [(info.filename, {"time": info.date_time, "attributes": oct(info.external_attr),
                                     "method": info.compress_type, "extra": info.extra.hex(),
                                     "comment": info.comment},
                     archive.read(info)) for info in archive.infolist()]
    except zipfile.BadZipFile:
        return None


def gzip_member(data):
    if not data.startswith(b"\x1f\x8b"):
        return None
    fields = {"mtime": struct.unpack("<I", data[4:8])[0], "flags": data[3], "os": data[9]}
    return [("(gzip content)", fields, gzip.decompress(data))]


def compare_members(path, first, second):
    names_first = [name for name, _, _ in first]
    names_second = [name for name, _, _ in second]
    if names_first != names_second:
        only_first = sorted(set(names_first) - set(names_second))
        only_second = sorted(set(names_second) - set(names_first))
        if only_first:
            limited(path, [f"only in the first: {name}" for name in only_first])
        if only_second:
            limited(path, [f"only in the second: {name}" for name in only_second])
        if not only_first and not only_second:
            report(path, "the same members in another order")
    second_by_name = {name: (fields, content) for name, fields, content in second}
    for name, fields, content in first:
        if name not in second_by_name:
            continue
        other_fields, other_content = second_by_name[name]
        inner = f"{path}/{name}"
        for key in fields:
            if fields[key] != other_fields[key]:
                report(inner, f"{key} {fields[key]!r} against {other_fields[key]!r}")
        if content != other_content:
            compare_bytes(inner, content, other_content)


def elf_sections(data):
    if data[:4] != b"\x7fELF" or data[4] != 2:
        return None
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    headers = [struct.unpack_from("<IIQQQQ", data, shoff + i * shentsize) for i in range(shnum)]
    names = headers[shstrndx][4]
    sections = []
    for name, kind, _, _, offset, size in headers:
        label = data[names + name:data.index(b"\0", names + name)].decode()
        if kind != 8:  # NOBITS holds nothing in the file
            sections.append((label, offset, size))
    sections.append(("(section headers)", shoff, shnum * shentsize))
    return sections


def pe_sections(data):
    if data[:2] != b"MZ":
        return None
    pe, = struct.unpack_from("<I", data, 0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        return None
    count, = struct.unpack_from("<H", data, pe + 6)
    optional_size, = struct.unpack_from("<H", data, pe + 20)
    sections = [("(COFF header: time stamp at +8)", pe + 4, 20),
                ("(optional header: checksum at +64)", pe + 24, optional_size)]
    table = pe + 24 + optional_size
    for i in range(count):
        name, _, _, raw_size, raw_offset = struct.unpack_from("<8sIIII", data, table + 40 * i)
        sections.append((name.rstrip(b"\0").decode(errors="replace"), raw_offset, raw_size))
    return sections


def wasm_sections(data):
    if data[:4] != b"\0asm":
        return None
    sections, offset = [], 8
    kinds = ["custom", "type", "import", "function", "table", "memory", "global", "export", "start",
             "element", "code", "data", "data count"]
    while offset < len(data):
        kind = data[offset]
        size, shift, cursor = 0, 0, offset + 1
        while True:
            byte = data[cursor]
            size |= (byte & 0x7F) << shift
            shift += 7
            cursor += 1
            if byte < 0x80:
                break
        label = kinds[kind] if kind < len(kinds) else f"section {kind}"
        sections.append((label, cursor, size))
        offset = cursor + size
    return sections


def compare_bytes(path, first, second):
    for members in (ar_members, tar_members, zip_members, gzip_member):
        first_members = members(first)
        if first_members is not None:
            second_members = members(second)
            if second_members is not None:
                compare_members(path, first_members, second_members)
                return
    if len(first) != len(second):
        report(path, f"{len(first)} bytes against {len(second)}")
    offsets = [i for i in range(min(len(first), len(second))) if first[i] != second[i]]
    if not offsets:
        return
    sections = elf_sections(first) or pe_sections(first) or wasm_sections(first)
    if sections:
        where = {}
        for offset in offsets:
            label = next((name for name, start, size in sections if start <= offset < start + size),
                         "(between sections)")
            where.setdefault(label, []).append(offset)
        limited(path, [f"{len(found)} bytes differ in {label}, the first at {found[0]:#x}"
                       for label, found in where.items()])
    else:
        report(path, f"{len(offsets)} bytes differ, the first at "
                     + ", ".join(f"{offset:#x}" for offset in offsets[:SHOWN]))


def main():
    first, second = Path(sys.argv[1]), Path(sys.argv[2])
    names = [line.split(maxsplit=1)[1].lstrip("*")
             for line in (first / "SHA256SUMS").read_text().splitlines() if line.strip()]
    different = 0
    for name in names:
        if not (second / name).is_file():
            print(f"{name}: not in {second}")
            different += 1
            continue
        a, b = (first / name).read_bytes(), (second / name).read_bytes()
        if a == b:
            print(f"{name}: the same")
            continue
        different += 1
        print(f"{name}: DIFFERS")
        compare_bytes(name, a, b)
    if different:
        print(f"{different} of {len(names)} releases differ between {first} and {second}")
        return 1
    print(f"all {len(names)} releases are the same bytes in {first} and {second}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
