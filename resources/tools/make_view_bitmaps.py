#!/usr/bin/env python3
"""Draws the image strips of the tree views (bitmap 311, white is transparent) and of the item
list (bitmap 205, black is transparent): 16 x 16 images side by side, 24-bit BMP.
    make_view_bitmaps.py resources/TreeImages.bmp resources/ItemImages.bmp
"""
import struct
import sys

SIZE = 16


class Image:
    def __init__(self, background):
        self.px = [[background] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def ring(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if (r - 1) ** 2 <= d <= r * r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)


WHITE, BLACK = (255, 255, 255), (0, 0, 0)
DARK = (64, 64, 64)
YELLOW, OCHRE = (248, 208, 88), (176, 128, 32)
BLUE, NAVY = (64, 128, 224), (32, 64, 144)
GREEN, DGREEN = (64, 176, 64), (16, 96, 16)
RED = (208, 32, 32)
ORANGE, BROWN = (248, 144, 32), (160, 80, 16)
PURPLE = (144, 96, 192)
GREY, LGREY = (128, 128, 128), (200, 200, 200)


def folder(img, open_):
    img.rect(1, 3, 6, 4, OCHRE)
    img.rect(1, 5, 14, 13, YELLOW)
    img.frame(1, 5, 14, 13, OCHRE)
    if open_:
        img.rect(3, 8, 15, 13, (252, 232, 152))
        img.frame(3, 8, 15, 13, OCHRE)


def busy(img):
    img.disc(12, 12, 3, GREEN)
    img.ring(12, 12, 4, DGREEN)


def globe(img, fill, edge):
    img.disc(8, 8, 6, fill)
    img.ring(8, 8, 7, edge)
    img.line(1, 8, 15, 8, edge)
    img.line(8, 1, 8, 15, edge)


def feed(img, fill, edge):
    img.rect(1, 1, 14, 14, fill)
    img.frame(1, 1, 14, 14, edge)
    img.disc(4, 11, 1, WHITE)
    img.ring(4, 11, 5, WHITE)
    img.ring(4, 11, 8, WHITE)


def cross(img):
    img.line(9, 9, 14, 14, RED)
    img.line(10, 9, 15, 14, RED)
    img.line(14, 9, 9, 14, RED)
    img.line(15, 9, 10, 14, RED)


def tree_images():
    imgs = [Image(WHITE) for _ in range(15)]
    folder(imgs[0], False)
    folder(imgs[1], True)
    globe(imgs[2], (160, 200, 248), NAVY)
    globe(imgs[3], (160, 224, 160), DGREEN)
    globe(imgs[4], (160, 200, 248), NAVY)
    cross(imgs[4])
    feed(imgs[5], ORANGE, BROWN)
    feed(imgs[6], GREEN, DGREEN)
    feed(imgs[7], ORANGE, BROWN)
    cross(imgs[7])
    # 8 is not used.
    for y in (3, 7, 11):  # the root: a stack of pages
        imgs[9].rect(2, y, 13, y + 2, BLUE)
        imgs[9].frame(2, y, 13, y + 2, NAVY)
    imgs[10].rect(3, 1, 12, 14, (240, 232, 200))  # script: a page with lines
    imgs[10].frame(3, 1, 12, 14, BROWN)
    for y in (4, 7, 10):
        imgs[10].line(5, y, 10, y, DARK)
    folder(imgs[11], False)
    busy(imgs[11])
    folder(imgs[12], True)
    busy(imgs[12])
    imgs[13].rect(1, 5, 14, 13, PURPLE)  # memories folder
    imgs[13].frame(1, 5, 14, 13, (80, 48, 128))
    imgs[13].rect(1, 3, 6, 4, (80, 48, 128))
    imgs[13].disc(8, 9, 2, WHITE)
    for i in range(7):  # aggregate: a funnel
        imgs[14].line(1 + i, 2 + i, 14 - i, 2 + i, BLUE)
    imgs[14].rect(7, 9, 8, 14, NAVY)
    return imgs


def item_images():
    imgs = [Image(BLACK) for _ in range(8)]
    imgs[0].disc(7, 7, 4, BLUE)  # unread
    imgs[0].ring(7, 7, 5, NAVY)
    imgs[1].ring(7, 7, 4, LGREY)  # read
    # 2 and 3 are not used.
    for img, color in ((imgs[4], LGREY), (imgs[5], RED)):  # pin: not kept, kept
        img.disc(8, 5, 3, color)
        img.line(8, 8, 8, 14, GREY if color == LGREY else DARK)
        img.line(5, 8, 11, 8, color)
    for img, color in ((imgs[6], RED), (imgs[7], LGREY)):  # flag: flagged, not flagged
        img.line(4, 2, 4, 14, GREY)
        img.rect(5, 2, 12, 7, color)
    return imgs


def write_bmp(path, imgs):
    width, height = SIZE * len(imgs), SIZE
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for img in imgs:
            for x in range(SIZE):
                r, g, b = img.px[y][x]
                row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    write_bmp(sys.argv[1], tree_images())
    write_bmp(sys.argv[2], item_images())
