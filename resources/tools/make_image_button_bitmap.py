#!/usr/bin/env python3
"""Draws the image-button strip (bitmap 270): five 24 x 24 frames side by side, in the order
normal, pressed, disabled, focused, hot. Magenta (#FF00FF) is the transparent colour; it
rounds the corners. Writes a 24-bit BMP:  make_image_button_bitmap.py resources/ImageButton.bmp
"""
import struct
import sys

FRAME = 24
FRAMES = 5
MAGENTA = (255, 0, 255)

# (top colour, bottom colour, border colour) per frame.
LOOKS = [
    ((252, 252, 250), (221, 225, 232), (112, 128, 152)),  # normal
    ((196, 204, 216), (232, 236, 242), (72, 88, 120)),    # pressed
    ((240, 240, 240), (226, 226, 226), (176, 176, 176)),  # disabled
    ((252, 252, 250), (214, 224, 240), (40, 96, 200)),    # focused
    ((255, 250, 236), (252, 222, 160), (208, 144, 48)),   # hot
]


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def pixel(frame, x, y):
    top, bottom, border = LOOKS[frame]
    last = FRAME - 1
    # Rounded corners: the corner pixel and its two neighbours are transparent.
    corner = (x in (0, last)) and (y in (0, last))
    near = ((x in (0, last)) and (y in (1, last - 1))) or ((y in (0, last)) and (x in (1, last - 1)))
    if corner or near:
        return MAGENTA
    if x in (0, last) or y in (0, last):
        return border
    if frame == 3 and (x in (1, last - 1) or y in (1, last - 1)):
        return mix(border, (255, 255, 255), 0.55)  # a second, lighter focus ring
    return mix(top, bottom, y / last)


def main(path):
    width, height = FRAME * FRAMES, FRAME
    row_size = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):  # bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x // FRAME, x % FRAME, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "ImageButton.bmp")
