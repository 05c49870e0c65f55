#!/usr/bin/env python3
"""Reads reply items the way a namespace-aware service does (xml.etree) and prints, one line
per file: "ok" and the hex of the UTF-8 of the title, author, dc:creator, link and description
("-" for one that is missing or empty), or "error <message>" when the item is refused."""
import sys
import xml.etree.ElementTree as ET

DC = "{http://purl.org/dc/elements/1.1/}"


def hexed(text):
    return (text or "").encode("utf-8").hex() or "-"


def main(paths):
    for path in paths:
        try:
            item = ET.parse(path).getroot()
            parts = [item.findtext(name) for name in ("title", "author", DC + "creator", "link",
                                                      "description")]
            print("ok " + " ".join(hexed(part) for part in parts))
        except ET.ParseError as error:
            print("error " + str(error).replace("\n", " "))


if __name__ == "__main__":
    main(sys.argv[1:])
