#!/usr/bin/env python3
"""Draws the blog editor's toolbar strip (bitmap 330): 16 x 16 images side by side in the
button order of the toolbar, 24-bit BMP on the button face grey.
    make_blog_toolbar_bitmap.py resources/BlogToolbar.bmp
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_view_bitmaps import Image, write_bmp  # noqa: E402

FACE = (192, 192, 192)
BLACK, WHITE, DARK = (0, 0, 0), (255, 255, 255), (64, 64, 64)
BLUE, NAVY, RED, GREEN = (64, 128, 224), (32, 64, 144), (208, 32, 32), (16, 128, 16)
YELLOW, OCHRE, GREY = (248, 208, 88), (176, 128, 32), (128, 128, 128)

# 5 x 7 letters for the type-face buttons.
LETTERS = {
    "B": ["1110", "1001", "1001", "1110", "1001", "1001", "1110"],
    "I": ["111", "010", "010", "010", "010", "010", "111"],
    "U": ["1001", "1001", "1001", "1001", "1001", "1001", "0110"],
}


def letter(img, ch, x0, y0, c, bold=False, slant=False):
    rows = LETTERS[ch]
    for y, row in enumerate(rows):
        shift = (3 - y // 2) if slant else 0
        for x, bit in enumerate(row):
            if bit == "1":
                img.put(x0 + x * 2 + shift, y0 + y * 2, c)
                img.put(x0 + x * 2 + 1 + shift, y0 + y * 2, c)
                img.put(x0 + x * 2 + shift, y0 + y * 2 + 1, c)
                img.put(x0 + x * 2 + 1 + shift, y0 + y * 2 + 1, c)


def lines(img, spans):
    for y, (x0, x1) in zip(range(2, 15, 3), spans):
        img.line(x0, y, x1, y, DARK)


def images():
    out = []
    # Settings: a gear.
    img = Image(FACE)
    img.disc(7, 7, 6, GREY)
    img.disc(7, 7, 2, FACE)
    for x, y in ((7, 0), (7, 14), (0, 7), (14, 7)):
        img.rect(x - 1, y - 1, x + 1, y + 1, GREY)
    out.append(img)
    # Post: an envelope with an arrow.
    img = Image(FACE)
    img.rect(1, 4, 13, 12, WHITE)
    img.frame(1, 4, 13, 12, NAVY)
    img.line(1, 4, 7, 9, NAVY)
    img.line(13, 4, 7, 9, NAVY)
    img.line(10, 1, 15, 1, GREEN)
    img.line(13, 0, 15, 1, GREEN)
    out.append(img)
    # Cut: scissors.
    img = Image(FACE)
    img.line(4, 1, 10, 10, DARK)
    img.line(11, 1, 5, 10, DARK)
    img.ring(4, 12, 3, RED)
    img.ring(11, 12, 3, RED)
    out.append(img)
    # Copy: two pages.
    img = Image(FACE)
    for x0, y0 in ((1, 1), (6, 5)):
        img.rect(x0, y0, x0 + 8, y0 + 9, WHITE)
        img.frame(x0, y0, x0 + 8, y0 + 9, NAVY)
    out.append(img)
    # Paste: a clipboard with a page.
    img = Image(FACE)
    img.rect(1, 2, 10, 14, OCHRE)
    img.rect(4, 1, 7, 3, DARK)
    img.rect(6, 6, 14, 15, WHITE)
    img.frame(6, 6, 14, 15, NAVY)
    out.append(img)
    # Bold, Italic, Underline.
    img = Image(FACE)
    letter(img, "B", 3, 1, BLACK)
    img.line(5, 1, 5, 14, BLACK)
    out.append(img)
    img = Image(FACE)
    letter(img, "I", 3, 1, BLACK, slant=True)
    out.append(img)
    img = Image(FACE)
    letter(img, "U", 4, 0, BLACK)
    img.line(2, 15, 13, 15, BLACK)
    out.append(img)
    # Align left, centre, right, justify.
    for spans in (
        [(1, 14), (1, 9), (1, 12), (1, 7), (1, 13)],
        [(1, 14), (4, 11), (2, 13), (5, 10), (1, 14)],
        [(1, 14), (6, 14), (3, 14), (8, 14), (2, 14)],
        [(1, 14), (1, 14), (1, 14), (1, 14), (1, 9)],
    ):
        img = Image(FACE)
        lines(img, spans)
        out.append(img)
    # Block quote: a quotation mark beside lines.
    img = Image(FACE)
    img.rect(1, 2, 3, 4, NAVY)
    img.line(3, 5, 2, 7, NAVY)
    lines(img, [(6, 14), (6, 14), (6, 14), (6, 14), (6, 12)])
    out.append(img)
    # Insert link: a globe over a chain link.
    img = Image(FACE)
    img.disc(7, 7, 6, BLUE)
    img.line(1, 7, 13, 7, WHITE)
    img.line(7, 1, 7, 13, WHITE)
    img.ring(7, 7, 3, WHITE)
    out.append(img)
    # Bullets.
    img = Image(FACE)
    for y in (2, 7, 12):
        img.rect(1, y, 3, y + 2, NAVY)
        img.line(6, y + 1, 14, y + 1, DARK)
    out.append(img)
    # Font colour: an "A" over a red bar.
    img = Image(FACE)
    img.line(3, 11, 7, 1, BLACK)
    img.line(8, 1, 12, 11, BLACK)
    img.line(5, 7, 10, 7, BLACK)
    img.rect(1, 13, 14, 15, RED)
    out.append(img)
    return out


if __name__ == "__main__":
    write_bmp(sys.argv[1], images())
