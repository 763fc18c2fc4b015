#!/usr/bin/env python3
"""Checks the project file type: well-formed shared-mime-info XML with the *.zpk glob, and a
magic that the first bytes of a real project (as zpk wrote it) match.

usage: check_mime_xml.py MIME_XML PROJECT_FILE
"""
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.freedesktop.org/standards/shared-mime-info}"
TYPE = "application/x-varnelio-project"
WIDTHS = {"big32": 4, "big16": 2, "byte": 1}


def matches(match, data):
    # A match holds when its value (under its mask) is at its offset and, when it has nested
    # matches, any one of them holds too.
    width = WIDTHS[match.get("type")]
    offset = int(match.get("offset"))
    value = int(match.get("value"), 0)
    mask = int(match.get("mask", "0x" + "ff" * width), 0)
    if len(data) < offset + width or int.from_bytes(data[offset:offset + width], "big") & mask != value & mask:
        return False
    nested = match.findall(NS + "match")
    return not nested or any(matches(inner, data) for inner in nested)


def main():
    root = ET.parse(sys.argv[1]).getroot()
    project = open(sys.argv[2], "rb").read()
    faults = []
    if root.tag != NS + "mime-info":
        faults.append(f"root element {root.tag}")
    types = root.findall(NS + "mime-type")
    if [t.get("type") for t in types] != [TYPE]:
        faults.append(f"types {[t.get('type') for t in types]}")
    else:
        kind = types[0]
        if [g.get("pattern") for g in kind.findall(NS + "glob")] != ["*.zpk"]:
            faults.append("no *.zpk glob")
        if kind.find(NS + "comment") is None:
            faults.append("no comment")
        rules = [m for magic in kind.findall(NS + "magic") for m in magic.findall(NS + "match")]
        if not rules or not any(matches(m, project) for m in rules):
            faults.append(f"magic does not match the project's first bytes {project[:8].hex()}")
        if any(matches(m, bytes(8)) for m in rules) or any(matches(m, b"GIF89a\0\0") for m in rules):
            faults.append("magic matches bytes that are no project")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
