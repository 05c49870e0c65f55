#!/usr/bin/env python3
"""Reads an OPML file with xml.etree and prints, one line per outline in document order, the
hex of the UTF-8 bytes of its title attribute ("-" when empty). A file xml.etree cannot read
prints "error <message>"."""
import sys
import xml.etree.ElementTree as ET


def main(path):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        print("error " + str(error).replace("\n", " "))
        return
    for outline in root.iter("outline"):
        print((outline.get("title") or "").encode("utf-8").hex() or "-")


if __name__ == "__main__":
    main(sys.argv[1])
