#!/usr/bin/env python3
"""Draws the tray icon's animation frames and the icon for systems before Windows XP from the
program's 16 x 16 icon: a small orange dot circles the lower right corner while updates run.

    make_tray_icons.py resources/Glimmerpost.ico resources/

writes TrayFrame1.ico to TrayFrame3.ico (32-bit with alpha; icons 261 to 263), TrayOld.ico
(24-bit with a mask; icon 291) and TrayOldFrame1.ico to TrayOldFrame7.ico (icons 277 to 289).
"""
import math
import struct
import sys

SIZE = 16
DOT = (255, 140, 0)
RING = (120, 60, 0)


def read_small_image(path):
    data = open(path, "rb").read()
    count = struct.unpack("<HHH", data[:6])[2]
    for i in range(count):
        w, h, _, _, _, bits, size, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        if w == SIZE and h == SIZE and bits == 32:
            pixels = data[offset + 40:offset + 40 + SIZE * SIZE * 4]
            # Bottom-up BGRA rows to top-down (r, g, b, a).
            rows = [pixels[y * SIZE * 4:(y + 1) * SIZE * 4] for y in range(SIZE)][::-1]
            return [[(row[x * 4 + 2], row[x * 4 + 1], row[x * 4], row[x * 4 + 3])
                     for x in range(SIZE)] for row in rows]
    raise SystemExit("no 16 x 16 32-bit image in " + path)


def with_dot(image, frame, frames):
    out = [list(row) for row in image]
    angle = 2 * math.pi * frame / frames - math.pi / 2
    cx, cy = 11.5 + 3.0 * math.cos(angle), 11.5 + 3.0 * math.sin(angle)
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d <= 1.6:
                out[y][x] = DOT + (255,)
            elif d <= 2.4:
                out[y][x] = RING + (255,)
    return out


def mask_rows(image):
    row_size = ((SIZE + 31) // 32) * 4
    rows = []
    for y in reversed(range(SIZE)):
        row = bytearray(row_size)
        for x in range(SIZE):
            if image[y][x][3] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return b"".join(rows)


def icon_file(image, bits):
    pixels = bytearray()
    for y in reversed(range(SIZE)):
        row = bytearray()
        for x in range(SIZE):
            r, g, b, a = image[y][x]
            if bits == 32:
                row += bytes((b, g, r, a))
            else:
                row += bytes((b, g, r) if a >= 128 else (0, 0, 0))
        row += b"\0" * ((-len(row)) % 4)
        pixels += row
    mask = mask_rows(image)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, bits, 0, len(pixels) + len(mask),
                         0, 0, 0, 0)
    body = header + bytes(pixels) + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, bits,
                                                          len(body), 6 + 16)
    return directory + body


def main(source, folder):
    image = read_small_image(source)
    for frame in range(3):
        with open(folder + "TrayFrame%d.ico" % (frame + 1), "wb") as f:
            f.write(icon_file(with_dot(image, frame, 3), 32))
    with open(folder + "TrayOld.ico", "wb") as f:
        f.write(icon_file(image, 24))
    for frame in range(7):
        with open(folder + "TrayOldFrame%d.ico" % (frame + 1), "wb") as f:
            f.write(icon_file(with_dot(image, frame, 7), 24))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2].rstrip("/") + "/")
