#!/usr/bin/env python3
"""Reads an RSS file the way other programs do and prints what they found, one line each:
"etree <channel title hex> <item title hex>..." from xml.etree, and
"feedparser <bozo> <channel title hex> <item title hex>..." from feedparser (when installed).
Titles are written as the hex of their UTF-8 bytes, so the caller compares bytes. A file
xml.etree cannot read prints "etree error <message>"."""
import sys
import xml.etree.ElementTree as ET


def hexed(text):
    return (text or "").encode("utf-8").hex() or "-"


def main(path):
    try:
        root = ET.parse(path).getroot()
        channel = root.find("channel")
        titles = [hexed(channel.findtext("title"))]
        titles += [hexed(item.findtext("title")) for item in channel.findall("item")]
        print("etree " + " ".join(titles))
    except ET.ParseError as error:
        print("etree error " + str(error).replace("\n", " "))
    try:
        import feedparser
    except ImportError:
        return
    parsed = feedparser.parse(path)
    titles = [hexed(parsed.feed.get("title"))]
    titles += [hexed(entry.get("title")) for entry in parsed.entries]
    print("feedparser %d %s" % (1 if parsed.bozo else 0, " ".join(titles)))


if __name__ == "__main__":
    main(sys.argv[1])
