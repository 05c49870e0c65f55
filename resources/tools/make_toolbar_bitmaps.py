#!/usr/bin/env python3
"""Draws the images of the main frame's commands: 16 x 16 glyphs, 32-bit BMP with alpha.

    make_toolbar_bitmaps.py resources            writes into that folder:
      Toolbar.bmp            the images of toolbar 128, one per button in order
      ToolbarDisabled.bmp    the same, as disabled buttons show them
      MenuImages.bmp         the images of the menus' commands (bitmap 130)
      MenuImageButtons.inc   the button list of toolbar layout 130, included by MainFrame.rc
    make_toolbar_bitmaps.py --preview out.png    one enlarged sheet of every glyph, for review

Every glyph is drawn from shapes sampled 4 x 4 times per pixel, so edges are smooth and the
alpha channel carries the coverage. Commands that do the same kind of thing share a glyph.
"""
import math
import os
import re
import struct
import sys
import zlib

SIZE = 16
SAMPLES = 4

# ----------------------------------------------------------------------------- canvas


class Canvas:
    def __init__(self):
        # Straight (not premultiplied) colour and alpha, floats 0..1.
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * SIZE for _ in range(SIZE)]

    def fill(self, shape, colour):
        """Paints `colour` (RGB tuple or f(x, y) -> RGB) where `shape(x, y)` is true."""
        offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
        for py in range(SIZE):
            for px in range(SIZE):
                hits = 0
                for oy in offsets:
                    for ox in offsets:
                        if shape(px + ox, py + oy):
                            hits += 1
                if not hits:
                    continue
                cover = hits / (SAMPLES * SAMPLES)
                c = colour(px + 0.5, py + 0.5) if callable(colour) else colour
                if len(c) == 4:
                    cover *= c[3] / 255.0
                self.blend(px, py, [v / 255.0 for v in c[:3]], cover)

    def blend(self, x, y, rgb, a):
        r0, g0, b0, a0 = self.px[y][x]
        out = a + a0 * (1 - a)
        if out <= 0:
            return
        mixed = [(rgb[i] * a + (r0, g0, b0)[i] * a0 * (1 - a)) / out for i in range(3)]
        self.px[y][x] = (mixed[0], mixed[1], mixed[2], out)

    def rgba(self, x, y):
        r, g, b, a = self.px[y][x]
        return tuple(max(0, min(255, round(v * 255))) for v in (r, g, b, a))


# ----------------------------------------------------------------------------- shapes


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rrect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def arc(cx, cy, r, width, a0, a1):
    """Ring segment from angle a0 to a1 (degrees, counter-clockwise, y up)."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2:
            return False
        ang = math.degrees(math.atan2(cy - y, x - cx)) % 360
        lo, hi = a0 % 360, a1 % 360
        return lo <= ang <= hi if lo <= hi else ang >= lo or ang <= hi
    return inside


def line(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (w / 2) ** 2
    return inside


def polyline(points, w):
    parts = [line(*points[i], *points[i + 1], w) for i in range(len(points) - 1)]
    return lambda x, y: any(p(x, y) for p in parts)


def poly(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def vgrad(top, bottom, y0=0.0, y1=16.0):
    def colour(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
    return colour


def darker(c, f=0.55):
    return tuple(round(v * f) for v in c)


# ----------------------------------------------------------------------------- elements

WHITE = (255, 255, 255)
INK = (60, 64, 72)
GREY = (128, 132, 140)
LIGHT = (236, 238, 242)
BLUE = (46, 110, 200)
LBLUE = (120, 176, 240)
GREEN = (52, 160, 64)
LGREEN = (130, 210, 110)
RED = (214, 48, 40)
LRED = (250, 120, 100)
ORANGE = (240, 130, 30)
LORANGE = (255, 190, 90)
YELLOW = (250, 204, 60)
LYELLOW = (255, 236, 150)
BROWN = (150, 100, 50)
PURPLE = (130, 80, 180)


def outlined(c, shape, inner, fill, edge=None):
    c.fill(shape, edge or darker(fill if not callable(fill) else fill(8, 8)))
    c.fill(inner, fill)


def page(c, x0=3, y0=1, x1=13, y1=15, ear=3):
    outer = poly([(x0, y0), (x1 - ear, y0), (x1, y0 + ear), (x1, y1), (x0, y1)])
    inner = poly([(x0 + 1, y0 + 1), (x1 - ear - 0.4, y0 + 1), (x1 - 1, y0 + ear + 0.4),
                  (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)])
    c.fill(outer, GREY)
    c.fill(inner, vgrad(WHITE, (226, 230, 238), y0, y1))
    c.fill(poly([(x1 - ear, y0), (x1 - ear, y0 + ear), (x1, y0 + ear)]), (200, 204, 212))


def text_lines(c, x0, y0, x1, rows, step=2, colour=(150, 158, 172)):
    for i in range(rows):
        c.fill(rect(x0, y0 + i * step, x1 - (2 if i % 3 == 2 else 0), y0 + i * step + 0.9),
               colour)


def folder(c, x0=1, y0=3, x1=15, y1=14, fill=(YELLOW, (232, 160, 30)), open_=False):
    top, bottom = fill
    c.fill(rrect(x0, y0, x0 + 6, y0 + 3, 1), darker(bottom, 0.75))
    c.fill(rrect(x0, y0 + 1.5, x1, y1, 1), darker(bottom, 0.7))
    c.fill(rect(x0 + 1, y0 + 2.5, x1 - 1, y1 - 1), vgrad(top, bottom, y0, y1))
    if open_:
        c.fill(poly([(x0 + 3, y0 + 5), (x1 + 0.5, y0 + 5), (x1 - 2, y1), (x0, y1)]),
               darker(bottom, 0.7))
        c.fill(poly([(x0 + 3.8, y0 + 6), (x1 - 0.8, y0 + 6), (x1 - 2.7, y1 - 1),
                     (x0 + 1.3, y1 - 1)]), vgrad(LYELLOW, top, y0 + 5, y1))


def feed_badge(c, x0=1, y0=1, s=14):
    c.fill(rrect(x0, y0, x0 + s, y0 + s, s * 0.2), (196, 90, 10))
    c.fill(rrect(x0 + 0.8, y0 + 0.8, x0 + s - 0.8, y0 + s - 0.8, s * 0.16),
           vgrad(LORANGE, ORANGE, y0, y0 + s))
    k = s / 14.0
    ox, oy = x0 + 3.3 * k, y0 + s - 3.3 * k
    c.fill(circle(ox, oy, 1.5 * k), WHITE)
    c.fill(arc(ox, oy, 5.0 * k, 1.8 * k, 0, 90), WHITE)
    c.fill(arc(ox, oy, 8.3 * k, 1.8 * k, 0, 90), WHITE)


def globe(c, cx=8, cy=8, r=6.8):
    c.fill(circle(cx, cy, r), (30, 80, 160))
    c.fill(circle(cx, cy, r - 0.9), vgrad(LBLUE, BLUE, cy - r, cy + r))
    land = union(ellipse(cx - 2.2, cy - 1.5, 2.6, 2.0), ellipse(cx + 2.5, cy + 2.6, 2.0, 1.6),
                 ellipse(cx + 3.0, cy - 3.2, 1.2, 0.9))
    c.fill(lambda x, y: land(x, y) and circle(cx, cy, r - 0.9)(x, y), (70, 170, 70))
    c.fill(lambda x, y: ring(cx, cy, r - 0.9, r)(x, y) is False and
           abs(x - cx) < 0.35 and abs(y - cy) < r - 1, (200, 225, 255, 110))


def arrow(c, direction, cx=8, cy=8, s=6.5, fill=(LGREEN, GREEN), w=None):
    """A block arrow pointing `direction` ('left', 'right', 'up', 'down')."""
    w = w or s * 0.45
    pts = [(-s, -w), (0, -w), (0, -s), (s, 0), (0, s), (0, w), (-s, w)]
    rot = {'right': (1, 0), 'left': (-1, 0), 'down': (0, 1), 'up': (0, -1)}[direction]

    def tr(p, grow=0.0):
        x, y = p
        x, y = x * (1 + grow), y * (1 + grow)
        return (cx + x * rot[0] - y * rot[1], cy + x * rot[1] + y * rot[0])
    c.fill(poly([tr(p, 0.14) for p in pts]), darker(fill[1], 0.7))
    c.fill(poly([tr(p) for p in pts]), vgrad(fill[0], fill[1], cy - s, cy + s))


def refresh(c, cx=8, cy=8, r=5.2, colour=GREEN):
    c.fill(arc(cx, cy, r, 2.4, 20, 160), darker(colour, 0.9))
    c.fill(arc(cx, cy, r, 2.4, 200, 340), darker(colour, 0.9))
    # Arrow heads at the ends of both arcs (clockwise travel).
    c.fill(poly([(cx - r - 2.6, cy - 0.6), (cx - r + 2.6, cy - 0.6), (cx - r, cy + 2.6)]),
           darker(colour, 0.9))
    c.fill(poly([(cx + r - 2.6, cy + 0.6), (cx + r + 2.6, cy + 0.6), (cx + r, cy - 2.6)]),
           darker(colour, 0.9))


def stop_sign(c, cx=8, cy=8, r=7):
    pts = [(cx + r * math.cos(math.radians(22.5 + 45 * i)),
            cy + r * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
    c.fill(poly(pts), (150, 20, 20))
    inner = [(cx + (r - 1) * math.cos(math.radians(22.5 + 45 * i)),
              cy + (r - 1) * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
    c.fill(poly(inner), vgrad(LRED, RED, cy - r, cy + r))
    c.fill(rect(cx - 3.6, cy - 1.1, cx + 3.6, cy + 1.1), WHITE)


def red_x(c, cx=8, cy=8, s=5.5, w=2.6):
    c.fill(union(line(cx - s, cy - s, cx + s, cy + s, w + 1.2),
                 line(cx - s, cy + s, cx + s, cy - s, w + 1.2)), (140, 20, 20))
    c.fill(union(line(cx - s, cy - s, cx + s, cy + s, w), line(cx - s, cy + s, cx + s, cy - s, w)),
           vgrad(LRED, RED, cy - s, cy + s))


def plus(c, cx=12, cy=12, s=3.4, w=2.0, colour=GREEN):
    c.fill(union(rect(cx - s - 0.8, cy - w / 2 - 0.8, cx + s + 0.8, cy + w / 2 + 0.8),
                 rect(cx - w / 2 - 0.8, cy - s - 0.8, cx + w / 2 + 0.8, cy + s + 0.8)), WHITE)
    c.fill(union(rect(cx - s, cy - w / 2, cx + s, cy + w / 2),
                 rect(cx - w / 2, cy - s, cx + w / 2, cy + s)), colour)


def sparkle(c, cx=12.5, cy=3.5, r=3.2):
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.35
        a = math.radians(45 * i)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.fill(poly(pts), (200, 150, 0))
    c.fill(circle(cx, cy, r * 0.4), (255, 245, 170))


def magnifier(c, cx=6.5, cy=6.5, r=4.2):
    c.fill(line(cx + r * 0.7, cy + r * 0.7, 14.5, 14.5, 3.2), (90, 70, 50))
    c.fill(circle(cx, cy, r + 1.2), (70, 80, 96))
    c.fill(circle(cx, cy, r - 0.2), vgrad((230, 244, 255), (150, 196, 240), cy - r, cy + r))
    c.fill(arc(cx, cy, r - 1.5, 1.0, 100, 170), (255, 255, 255, 220))


def clock(c, cx=8, cy=8, r=6.6, hands=(90, 330)):
    c.fill(circle(cx, cy, r), (60, 80, 110))
    c.fill(circle(cx, cy, r - 1), vgrad(WHITE, (214, 224, 238), cy - r, cy + r))
    for a in range(0, 360, 90):
        x = cx + (r - 2) * math.cos(math.radians(a))
        y = cy - (r - 2) * math.sin(math.radians(a))
        c.fill(circle(x, y, 0.55), GREY)
    for length, ang in zip((r - 2.6, r - 1.8), hands):
        c.fill(line(cx, cy, cx + length * math.cos(math.radians(ang)),
                    cy - length * math.sin(math.radians(ang)), 1.3), INK)


def gear(c, cx=8, cy=8, r=7, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if (i % 4) in (1, 2) else r - 2
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.fill(poly(pts), (84, 92, 108))
    inner = [(cx + (x - cx) * 0.84, cy + (y - cy) * 0.84) for x, y in pts]
    c.fill(poly(inner), vgrad((214, 220, 230), (150, 158, 172), cy - r, cy + r))
    c.fill(circle(cx, cy, 2.3), (84, 92, 108))
    c.fill(circle(cx, cy, 1.4), WHITE)


def pencil(c, x0=3, y0=13, x1=13.5, y1=2.5, w=3.2):
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy * w / 2, ux * w / 2
    tip = (x0, y0)
    b0 = (x0 + ux * 3, y0 + uy * 3)
    c.fill(poly([(b0[0] + px, b0[1] + py), (x1 + px, y1 + py), (x1 - px, y1 - py),
                 (b0[0] - px, b0[1] - py)]), (170, 110, 20))
    c.fill(poly([(b0[0] + px * 0.6, b0[1] + py * 0.6), (x1 + px * 0.6, y1 + py * 0.6),
                 (x1 - px * 0.6, y1 - py * 0.6), (b0[0] - px * 0.6, b0[1] - py * 0.6)]), YELLOW)
    c.fill(poly([tip, (b0[0] + px, b0[1] + py), (b0[0] - px, b0[1] - py)]), (236, 200, 160))
    c.fill(circle(x0 + ux * 0.8, y0 + uy * 0.8, 0.9), INK)
    c.fill(poly([(x1 + px, y1 + py), (x1 - px, y1 - py), (x1 - px + ux * 1.6, y1 - py + uy * 1.6),
                 (x1 + px + ux * 1.6, y1 + py + uy * 1.6)]), (230, 110, 120))


def envelope(c, x0=1, y0=3.5, x1=15, y1=12.5, open_=False):
    if open_:
        c.fill(poly([(x0, y0 + 3), ((x0 + x1) / 2, y0 - 2.5), (x1, y0 + 3)]), (150, 120, 70))
        c.fill(poly([(x0 + 1.2, y0 + 3), ((x0 + x1) / 2, y0 - 1.3), (x1 - 1.2, y0 + 3)]),
               (236, 224, 196))
        c.fill(rect(x0 + 2.5, y0 - 0.5, x1 - 2.5, y0 + 5), WHITE)
        text_lines(c, x0 + 3.5, y0 + 0.6, x1 - 3.5, 2)
        y0 += 3
    c.fill(rect(x0, y0, x1, y1), (150, 120, 70))
    c.fill(rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1), vgrad((255, 248, 228), (236, 220, 180), y0, y1))
    if not open_:
        c.fill(polyline([(x0 + 1, y0 + 1), ((x0 + x1) / 2, (y0 + y1) / 2 + 0.5), (x1 - 1, y0 + 1)],
                        1.0), (150, 120, 70))


def check(c, colour=GREEN, pts=((2.5, 8.5), (6.3, 12.3), (13.5, 3.8)), w=2.6):
    c.fill(polyline(list(pts), w + 1.2), WHITE)
    c.fill(polyline(list(pts), w), colour)


def person(c, cx=8, cy=5, s=1.0, colour=BLUE):
    c.fill(ellipse(cx, cy + 8 * s, 5.2 * s, 4.4 * s), darker(colour, 0.7))
    c.fill(ellipse(cx, cy + 8 * s, 4.4 * s, 3.6 * s), vgrad(LBLUE, colour, cy + 4 * s, cy + 12 * s))
    c.fill(circle(cx, cy, 3.1 * s), (170, 110, 70))
    c.fill(circle(cx, cy, 2.4 * s), (250, 210, 170))


def funnel(c, colour=(PURPLE, (190, 150, 230))):
    pts = [(1.5, 2), (14.5, 2), (9.5, 8.5), (9.5, 14), (6.5, 12.5), (6.5, 8.5)]
    c.fill(poly(pts), darker(colour[0], 0.7))
    inner = [(3.2, 3), (12.8, 3), (8.6, 8.2), (8.6, 12.3), (7.4, 11.7), (7.4, 8.2)]
    c.fill(poly(inner), vgrad(colour[1], colour[0], 2, 14))


def floppy(c):
    c.fill(rrect(1.5, 1.5, 14.5, 14.5, 1.2), (30, 60, 120))
    c.fill(rect(2.5, 2.5, 13.5, 13.5), vgrad((90, 140, 220), (50, 90, 170), 2, 14))
    c.fill(rect(4, 2.5, 12, 7), WHITE)
    text_lines(c, 5, 3.6, 11, 2, colour=(160, 170, 190))
    c.fill(rect(4.5, 9.5, 11.5, 13.5), (200, 206, 216))
    c.fill(rect(9, 10.3, 10.5, 12.8), (60, 70, 90))


def clipboard(c):
    c.fill(rrect(2, 2.5, 14, 15, 1.2), (120, 80, 40))
    c.fill(rect(3, 3.5, 13, 14), vgrad((196, 150, 96), (160, 110, 60), 3, 14))
    c.fill(rect(4.2, 5, 11.8, 13.2), WHITE)
    text_lines(c, 5.2, 6.5, 10.8, 3)
    c.fill(rrect(5.5, 1, 10.5, 4.5, 1), (150, 156, 168))
    c.fill(rect(6.5, 2, 9.5, 3.5), (220, 224, 230))


def two_pages(c):
    page(c, 1, 1, 10, 12, 2.5)
    text_lines(c, 2.8, 5, 8, 3)
    page(c, 6, 4, 15, 15.5, 2.5)
    text_lines(c, 7.8, 8, 13, 3)


def window(c, x0=1, y0=2, x1=15, y1=14, title=BLUE):
    c.fill(rect(x0, y0, x1, y1), (70, 80, 96))
    c.fill(rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1), WHITE)
    c.fill(rect(x0 + 1, y0 + 1, x1 - 1, y0 + 3.5), vgrad(LBLUE, title, y0, y0 + 3.5))


def newspaper(c):
    c.fill(rect(1, 2, 15, 14), (90, 96, 110))
    c.fill(rect(2, 3, 14, 13), WHITE)
    c.fill(rect(3, 4, 13, 5.6), INK)
    for col in (3, 8.6):
        text_lines(c, col, 7, col + 4.4, 3, colour=(140, 148, 162))


def panes(c, vertical=None):
    window(c)
    c.fill(rect(2, 4.5, 6, 13), (214, 228, 246))
    c.fill(rect(6, 4.5, 6.8, 13), (70, 80, 96))
    if vertical is None or vertical is False:
        c.fill(rect(6.8, 8.2, 14, 9), (70, 80, 96))
    if vertical is True:
        c.fill(rect(10.2, 4.5, 11, 13), (70, 80, 96))
    text_lines(c, 7.8, 5.5, 13, 1 if vertical is not True else 0, colour=(150, 158, 172))


def star(c, cx=8, cy=8.4, r=7, fill=(LYELLOW, (236, 170, 20))):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(-90 + 36 * i)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.fill(poly(pts), (170, 110, 0))
    inner = [(cx + (x - cx) * 0.8, cy + (y - cy) * 0.8 + 0.2) for x, y in pts]
    c.fill(poly(inner), vgrad(fill[0], fill[1], cy - r, cy + r))


def flag(c, colour=RED):
    c.fill(rect(3, 1.5, 4.4, 15), (90, 70, 50))
    c.fill(poly([(4.4, 2), (14, 2), (11.5, 5.5), (14, 9), (4.4, 9)]), darker(colour, 0.7))
    c.fill(poly([(4.4, 2.9), (12.4, 2.9), (10.3, 5.5), (12.4, 8.1), (4.4, 8.1)]),
           vgrad(LRED, colour, 2, 9))


def pin(c):
    c.fill(line(8, 9, 4, 15, 1.4), (110, 116, 128))
    c.fill(rrect(5, 6.5, 13, 9.5, 1), (150, 20, 20))
    c.fill(rect(6.8, 2, 11.2, 7), vgrad(LRED, RED, 2, 7))
    c.fill(rrect(5.5, 1, 12.5, 3, 1), (180, 30, 30))


def box(c):
    c.fill(poly([(1.5, 5), (8, 2), (14.5, 5), (14.5, 13), (8, 15.5), (1.5, 13)]), (110, 72, 30))
    c.fill(poly([(2.5, 5.6), (8, 8.2), (8, 14.4), (2.5, 12.4)]), (200, 150, 90))
    c.fill(poly([(8, 8.2), (13.5, 5.6), (13.5, 12.4), (8, 14.4)]), (170, 120, 60))
    c.fill(poly([(2.5, 5), (8, 2.8), (13.5, 5), (8, 7.4)]), (226, 186, 130))
    c.fill(rect(5, 9.2, 6.5, 10.4), (120, 80, 40))


def tab(c, x0=1, x1=15):
    c.fill(rect(x0, 6, x1, 14), (70, 80, 96))
    c.fill(rect(x0 + 1, 7, x1 - 1, 13), WHITE)
    c.fill(poly([(x0 + 1, 6.5), (x0 + 2.5, 2), (x0 + 8, 2), (x0 + 9.5, 6.5)]), (70, 80, 96))
    c.fill(poly([(x0 + 2, 6.5), (x0 + 3.2, 3), (x0 + 7.3, 3), (x0 + 8.5, 6.5)]), LBLUE)


def bug(c):
    legs = [((3, 6), (6, 8)), ((13, 6), (10, 8)), ((2, 10), (6, 10)), ((14, 10), (10, 10)),
            ((3, 14), (6, 12)), ((13, 14), (10, 12)), ((6, 2), (7, 4.5)), ((10, 2), (9, 4.5))]
    for a, b in legs:
        c.fill(line(*a, *b, 1.1), INK)
    c.fill(ellipse(8, 10, 4.2, 5), (60, 20, 10))
    c.fill(ellipse(8, 10, 3.4, 4.2), vgrad(LRED, (170, 30, 20), 6, 14))
    c.fill(rect(7.6, 6, 8.4, 14), (60, 20, 10))
    c.fill(circle(8, 5, 2.2), INK)


def bulb(c):
    c.fill(circle(8, 6.2, 5.4), (190, 140, 0))
    c.fill(circle(8, 6.2, 4.5), vgrad((255, 250, 200), YELLOW, 2, 11))
    c.fill(rect(5.5, 10.5, 10.5, 13.4), (150, 156, 168))
    c.fill(rect(5.5, 11.6, 10.5, 12.2), (100, 106, 118))
    c.fill(rrect(6.5, 13.2, 9.5, 15, 0.8), (90, 96, 108))


def round_badge(c, colour=BLUE):
    c.fill(circle(8, 8, 7.2), darker(colour, 0.65))
    c.fill(circle(8, 8, 6.3), vgrad(LBLUE if colour == BLUE else LGREEN, colour, 1, 15))


def info(c):
    round_badge(c)
    c.fill(circle(8, 4.6, 1.3), WHITE)
    c.fill(rect(6.9, 6.8, 9.1, 12.2), WHITE)
    c.fill(rect(6, 11.2, 10, 12.2), WHITE)


def question(c):
    round_badge(c)
    c.fill(arc(8, 6.2, 2.6, 1.9, -90, 180), WHITE)
    c.fill(rect(7.05, 8.2, 8.95, 10.2), WHITE)
    c.fill(circle(8, 12.1, 1.15), WHITE)


def keyboard(c):
    c.fill(rrect(0.5, 4, 15.5, 13, 1.2), (70, 76, 88))
    c.fill(rect(1.5, 5, 14.5, 12), (214, 218, 226))
    for row, y in enumerate((5.8, 8.0)):
        for i in range(6):
            x = 2.3 + i * 2.05 + (0.7 if row else 0)
            c.fill(rect(x, y, x + 1.5, y + 1.4), (90, 96, 110))
    c.fill(rect(4.5, 10.2, 11.5, 11.3), (90, 96, 110))


def door_exit(c):
    c.fill(rect(2, 1.5, 9.5, 14.5), (100, 60, 30))
    c.fill(poly([(3, 2.5), (8.5, 3.8), (8.5, 15.5), (3, 14)]), vgrad((210, 150, 90), BROWN, 2, 15))
    c.fill(circle(7.3, 9, 0.7), YELLOW)
    arrow(c, 'right', 12, 8, 3.6, fill=(LRED, RED))


def letter_a(c, x0, y0, h, w=1.6, colour=INK):
    c.fill(union(line(x0, y0 + h, x0 + h * 0.42, y0, w), line(x0 + h * 0.42, y0, x0 + h * 0.84,
                                                             y0 + h, w),
                 line(x0 + h * 0.2, y0 + h * 0.62, x0 + h * 0.64, y0 + h * 0.62, w * 0.8)), colour)


def text_size(c, larger):
    letter_a(c, 0.8, 3.5, 11)
    if larger:
        plus(c, 12.6, 4, 2.6, 1.6, BLUE)
    else:
        c.fill(rect(9.6, 3.2, 15.2, 5.0), WHITE)
        c.fill(rect(10.2, 3.3, 14.8, 4.8), BLUE)


def letter_t(c):
    c.fill(rect(3, 2.5, 13, 5), INK)
    c.fill(rect(6.8, 2.5, 9.2, 14), INK)


def tag(c):
    c.fill(poly([(1.5, 8), (6.5, 3), (14.5, 3), (14.5, 13), (6.5, 13)]), (140, 100, 20))
    c.fill(poly([(2.9, 8), (7, 4), (13.5, 4), (13.5, 12), (7, 12)]), vgrad(LYELLOW, YELLOW, 3, 13))
    c.fill(circle(6.5, 8, 1.1), (140, 100, 20))


def plug(c):
    c.fill(rrect(3, 5, 11, 12, 1.5), (70, 76, 88))
    c.fill(rrect(4, 6, 10, 11, 1), vgrad((200, 204, 214), (140, 146, 160), 6, 11))
    c.fill(rect(11, 6.5, 15, 7.6), (150, 156, 168))
    c.fill(rect(11, 9.4, 15, 10.5), (150, 156, 168))
    c.fill(line(0.5, 8.5, 3, 8.5, 1.6), (70, 76, 88))
    red_x(c, 5, 4.5, 2.4, 1.6)


def eraser(c):
    c.fill(poly([(1.5, 10), (8.5, 3), (14.5, 9), (9.5, 14), (4.5, 14)]), (120, 60, 80))
    c.fill(poly([(2.8, 10), (8.5, 4.3), (13.2, 9), (9.1, 13.1), (5, 13.1)]),
           vgrad((255, 190, 210), (230, 130, 160), 3, 14))
    c.fill(poly([(2.8, 10), (5.6, 7.2), (10.3, 11.9), (9.1, 13.1), (5, 13.1)]), (110, 140, 220))


def tree_view(c):
    c.fill(rect(1, 1, 15, 15), (90, 96, 110))
    c.fill(rect(2, 2, 14, 14), WHITE)
    c.fill(rect(4, 4, 4.8, 12), (160, 166, 178))
    for y in (4, 8, 12):
        c.fill(rect(4, y, 6.5, y + 0.8), (160, 166, 178))
        c.fill(rect(6.5, y - 0.8, 8.5, y + 1.6), ORANGE if y > 4 else YELLOW)
        c.fill(rect(9.3, y, 13, y + 0.8), (150, 158, 172))


def palette(c):
    c.fill(ellipse(8, 8.5, 7, 6.2), (130, 90, 50))
    c.fill(ellipse(8, 8.5, 6.1, 5.3), (236, 206, 160))
    c.fill(circle(10.5, 11.5, 1.6), (130, 90, 50))
    for (x, y), col in zip(((4.5, 7), (7.5, 5), (11, 6.2), (5, 10.6)), (RED, BLUE, GREEN, YELLOW)):
        c.fill(circle(x, y, 1.3), col)


def restore_window(c):
    window(c, 4, 1, 15, 10)
    window(c, 1, 6, 12, 15)


def layout_bar(c, where):
    window(c)
    if where == 'toolbar':
        c.fill(rect(2, 4.5, 14, 7), (214, 220, 232))
        for x in (3, 6, 9):
            c.fill(rect(x, 5, x + 2, 6.5), BLUE)
    else:
        c.fill(rect(2, 11, 14, 13), (214, 220, 232))
        c.fill(rect(3, 11.6, 8, 12.4), (120, 128, 142))


def maximize(c):
    window(c)
    c.fill(rect(4, 6, 12, 12), (214, 228, 246))
    for (x, y), (dx, dy) in (((4.5, 6.5), (1, 1)), ((11.5, 6.5), (-1, 1)), ((4.5, 11.5), (1, -1)),
                             ((11.5, 11.5), (-1, -1))):
        c.fill(line(x, y, x + dx * 2.2, y + dy * 2.2, 1.3), BLUE)


# ----------------------------------------------------------------------------- the glyphs

def g(*steps):
    def draw(c):
        for step in steps:
            step(c)
    return draw


GLYPHS = {
    'new_feed': g(lambda c: feed_badge(c, 0.5, 2.5, 12.5), sparkle),
    'rss_feed': g(feed_badge),
    'open': g(lambda c: folder(c, open_=True)),
    'save': g(floppy),
    'back': g(lambda c: arrow(c, 'left', fill=(LBLUE, BLUE))),
    'forward': g(lambda c: arrow(c, 'right', fill=(LBLUE, BLUE))),
    'update': g(refresh),
    'update_all': g(lambda c: refresh(c, 8, 8, 5.2, BLUE), lambda c: refresh(c, 8, 8, 2.2, GREEN)),
    'stop': g(stop_sign),
    'stop_all': g(lambda c: stop_sign(c, 5.6, 5.6, 5.2), lambda c: stop_sign(c, 10.4, 10.4, 5.4)),
    'find_items': g(lambda c: page(c, 1, 1, 11, 14), lambda c: text_lines(c, 2.8, 4, 9, 5),
                    lambda c: magnifier(c, 9.6, 9.6, 3.2)),
    'find': g(magnifier),
    'find_next': g(lambda c: magnifier(c, 6, 6, 3.8), lambda c: arrow(c, 'right', 12.5, 12.5, 3.2)),
    'hide_tree': g(tree_view, lambda c: arrow(c, 'left', 11.5, 11.5, 3.6, fill=(LRED, RED))),
    'settings': g(gear),
    'mark_read': g(lambda c: envelope(c, 1, 4, 15, 13, open_=True), lambda c: check(
        c, pts=((7.5, 11), (10, 13.5), (15, 7.5)), w=2.0)),
    'mark_unread': g(envelope, lambda c: c.fill(circle(13, 3.5, 2.6), (30, 110, 220))),
    'descriptions': g(page, lambda c: c.fill(rect(4.5, 3.5, 9, 4.8), INK),
                      lambda c: text_lines(c, 4.5, 6.5, 11.5, 4)),
    'go': g(lambda c: round_badge(c, GREEN), lambda c: arrow(c, 'right', 8.6, 8, 4.4,
                                                             fill=(WHITE, (220, 240, 220)))),
    'discovered': g(lambda c: feed_badge(c, 0.5, 0.5, 11), lambda c: magnifier(c, 11, 11, 2.8)),
    'web_feed': g(globe),
    'group': g(folder),
    'lj_user': g(lambda c: person(c, 8, 5, 1.0, (200, 90, 40))),
    'yahoo_group': g(lambda c: person(c, 5.5, 4.5, 0.85, PURPLE), lambda c: person(
        c, 10.5, 6.5, 0.85, BLUE)),
    'memories_group': g(lambda c: folder(c, fill=(LBLUE, BLUE)), lambda c: star(c, 10.5, 10, 4)),
    'memories_channel': g(star),
    'filter': g(funnel),
    'refilter': g(lambda c: funnel(c), lambda c: refresh(c, 11.5, 11.5, 2.8, GREEN)),
    'properties': g(lambda c: page(c, 1.5, 1, 11.5, 15), lambda c: text_lines(c, 3.3, 5, 9.5, 4),
                    lambda c: pencil(c, 7, 15, 15, 6, 2.8)),
    'delete': g(red_x),
    'copy': g(two_pages),
    'paste': g(clipboard),
    'exit': g(door_exit),
    'toolbar': g(lambda c: layout_bar(c, 'toolbar')),
    'status_bar': g(lambda c: layout_bar(c, 'status')),
    'newspaper': g(newspaper),
    'three_panel': g(panes),
    'split_horizontal': g(lambda c: panes(c, False)),
    'split_vertical': g(lambda c: panes(c, True)),
    'memories_pane': g(lambda c: window(c), lambda c: star(c, 8, 9.6, 4.6)),
    'maximize': g(maximize),
    'filter_time': g(clock),
    'filter_unread_time': g(lambda c: clock(c, 7, 7, 6.2),
                            lambda c: c.fill(circle(13, 13, 2.8), (30, 110, 220))),
    'filter_latest': g(lambda c: envelope(c, 1, 6, 13, 14), lambda c: envelope(c, 3, 2, 15, 10)),
    'blogger': g(lambda c: page(c, 1, 1, 11, 15), lambda c: text_lines(c, 2.8, 4, 9, 5),
                 lambda c: pencil(c, 6, 15, 15, 5, 3)),
    'blog_item': g(lambda c: envelope(c, 1, 2, 12, 10), lambda c: pencil(c, 6, 15, 15, 5, 3)),
    'offline': g(plug),
    'text_larger': g(lambda c: text_size(c, True)),
    'text_smaller': g(lambda c: text_size(c, False)),
    'help': g(question),
    'keyboard': g(keyboard),
    'home_page': g(lambda c: globe(c, 8, 8, 7), lambda c: c.fill(poly(
        [(9, 9), (12.5, 6), (16, 9), (15, 9), (15, 15), (10, 15), (10, 9)]), (150, 50, 40)),
        lambda c: c.fill(rect(11.5, 10.5, 13.5, 15), WHITE)),
    'bug': g(bug),
    'suggestion': g(bulb),
    'mail_info': g(lambda c: envelope(c, 0.5, 4, 12, 13),
                   lambda c: c.fill(circle(12, 5, 3.8), (30, 80, 160)),
                   lambda c: c.fill(circle(12, 3.4, 0.8), WHITE),
                   lambda c: c.fill(rect(11.3, 4.8, 12.7, 7.8), WHITE)),
    'about': g(info),
    'import_directory': g(lambda c: globe(c, 7, 7, 6.3), lambda c: arrow(c, 'down', 12, 11.5, 3.8)),
    'search_directory': g(lambda c: globe(c, 9, 9, 6.5), lambda c: magnifier(c, 5, 5, 3.2)),
    'opml_file': g(lambda c: page(c, 2, 1, 12, 15), lambda c: tree_lines(c),
                   lambda c: arrow(c, 'down', 12.5, 11.5, 3.3)),
    'opml_url': g(lambda c: globe(c, 7, 7, 6.3), lambda c: page(c, 9, 7, 15.5, 15.5, 2),
                  lambda c: arrow(c, 'down', 12.3, 11.8, 2.6)),
    'opml_save': g(lambda c: page(c, 1, 1, 11, 15), lambda c: tree_lines(c, 1),
                   lambda c: c.fill(rect(8, 8, 15.5, 15.5), (30, 60, 120)),
                   lambda c: c.fill(rect(9, 9, 14.5, 14.5), (90, 140, 220)),
                   lambda c: c.fill(rect(10, 9, 13.5, 11), WHITE)),
    'load_into_tree': g(tree_view, lambda c: arrow(c, 'right', 4.6, 11.5, 3.4)),
    'export': g(box, lambda c: arrow(c, 'up', 12, 5, 3.6, fill=(LORANGE, ORANGE))),
    'import': g(box, lambda c: arrow(c, 'down', 12, 4.5, 3.6)),
    'save_feed': g(lambda c: feed_badge(c, 0.5, 0.5, 10.5), lambda c: c.fill(
        rect(7, 7, 15.5, 15.5), (30, 60, 120)), lambda c: c.fill(rect(8, 8, 14.5, 14.5), (
            90, 140, 220)), lambda c: c.fill(rect(9.2, 8, 13.3, 10.6), WHITE)),
    'search_engine': g(lambda c: feed_badge(c, 4.5, 4.5, 11), lambda c: magnifier(c, 5, 5, 3.4)),
    'mark_item_read': g(lambda c: page(c, 2, 1, 13, 15), lambda c: text_lines(c, 4, 4, 10, 3),
                        lambda c: check(c, pts=((5, 11), (8, 14), (14.5, 7)), w=2.2)),
    'mark_item_unread': g(lambda c: page(c, 2, 1, 13, 15), lambda c: text_lines(c, 4, 4, 10, 4),
                          lambda c: c.fill(circle(12.5, 12.5, 3), (30, 110, 220))),
    'persistent': g(pin),
    'clear_items': g(eraser),
    'update_interval': g(lambda c: clock(c, 7.5, 7.5, 6.6),
                         lambda c: refresh(c, 12, 12, 2.6, GREEN)),
    'archiving': g(box),
    'new_memories_column': g(star, lambda c: plus(c, 12.5, 12.5, 2.8, 1.7)),
    'close_tab': g(tab, lambda c: red_x(c, 11, 10.5, 2.4, 1.8)),
    'close_all_tabs': g(lambda c: tab(c, 0, 12), lambda c: tab(c, 4, 16),
                        lambda c: red_x(c, 11.5, 11, 2.4, 1.8)),
    'open_external': g(window, lambda c: arrow(c, 'right', 10, 10.5, 3.8, fill=(LBLUE, BLUE))),
    'copy_address': g(two_pages, lambda c: globe(c, 11.5, 11.5, 3.8)),
    'show_title': g(letter_t),
    'show_received': g(lambda c: clock(c, hands=(60, 200))),
    'show_author': g(person),
    'show_subject': g(tag),
    'show_flagged': g(flag),
    'style': g(palette),
    'restore': g(restore_window),
    'new_web_feed': g(lambda c: globe(c, 7, 8.5, 6.5), sparkle),
    'new_group': g(lambda c: folder(c, 0.5, 4, 14, 15), sparkle),
    'delete_selected': g(lambda c: feed_badge(c, 0.5, 0.5, 10), lambda c: red_x(c, 11, 11, 3.6, 2.2)),
}


def tree_lines(c, dx=0):
    x = 4 + dx
    c.fill(rect(x, 4, x + 0.8, 11.5), (160, 166, 178))
    for y in (4, 7.5, 11):
        c.fill(rect(x, y, x + 2, y + 0.8), (160, 166, 178))
        c.fill(rect(x + 2, y - 0.6, x + 3.6, y + 1.4), ORANGE)


# Command id name -> glyph. The ids come from CommandIds.h (read, not duplicated).
TOOLBAR_128 = {
    'ID_FILE_NEW': 'new_feed', 'ID_FILE_OPEN': 'open', 'ID_GO_BACK': 'back',
    'ID_GO_FORWARD': 'forward', 'ID_UPDATE_OR_REFRESH': 'update',
    'ID_STOP_OR_STOP_LOADING': 'stop', 'ID_FIND_ITEMS': 'find_items',
    'ID_HIDE_TREE_WHILE_BROWSING': 'hide_tree', 'ID_TOOLS_SETTINGS': 'settings',
    'ID_MARK_ALL_READ': 'mark_read', 'ID_VIEW_DESCRIPTIONS': 'descriptions',
    'ID_GO_TO_URL': 'go', 'ID_DISCOVERED_FEEDS': 'discovered',
}

MENU_COMMANDS = [
    ('ID_FILE_NEW', 'new_feed'), ('ID_FILE_OPEN', 'open'), ('ID_FILE_SAVE', 'save'),
    ('ID_NEW_RSS_FEED', 'new_feed'), ('ID_NEW_WEB_FEED', 'new_web_feed'),
    ('ID_NEW_GROUP', 'new_group'), ('ID_NEW_LJ_USER_FEED', 'lj_user'),
    ('ID_NEW_YAHOO_GROUP_FEED', 'yahoo_group'), ('ID_NEW_MEMORIES_GROUP', 'memories_group'),
    ('ID_NEW_MEMORIES_CHANNEL', 'memories_channel'), ('ID_NEW_FEEDS_FILTER', 'filter'),
    ('ID_SUBSCRIBE_FEEDSTER', 'search_engine'), ('ID_SUBSCRIBE_DAYPOP', 'search_engine'),
    ('ID_SUBSCRIBE_BLOGDIGGER', 'search_engine'), ('ID_OPEN_COLUMN_FILE', 'open'),
    ('ID_IMPORT_MOREOVER', 'import_directory'), ('ID_IMPORT_MYRSS', 'import_directory'),
    ('ID_OPML_LOAD_FILE', 'opml_file'), ('ID_OPML_LOAD_URL', 'opml_url'),
    ('ID_OPML_SAVE', 'opml_save'), ('ID_OPML_LOAD_INTO_TREE', 'load_into_tree'),
    ('ID_EXPORT_FEEDS', 'export'), ('ID_IMPORT_FEEDS', 'import'),
    ('ID_EXPORT_GROUP_OPML', 'opml_save'), ('ID_EXPORT_GROUP', 'export'),
    ('ID_SAVE_FEED', 'save_feed'), ('ID_SAVE_RSS_FEED', 'save_feed'),
    ('ID_SEARCH_FEED_DIRECTORY', 'search_directory'), ('ID_APP_EXIT', 'exit'),
    ('ID_EDIT_COPY', 'copy'), ('ID_EDIT_PASTE', 'paste'), ('ID_COPY', 'copy'),
    ('ID_COPY_SELECTION', 'copy'), ('ID_COPY_ITEM', 'copy'), ('ID_BLOG_SELECTION', 'blogger'),
    ('ID_FIND', 'find'), ('ID_FIND_NEXT', 'find_next'), ('ID_FIND_ITEMS', 'find_items'),
    ('ID_VIEW_TOOLBAR', 'toolbar'), ('ID_VIEW_STATUS_BAR', 'status_bar'),
    ('ID_VIEW_NEWSPAPER', 'newspaper'), ('ID_VIEW_THREE_PANEL', 'three_panel'),
    ('ID_VIEW_SPLIT_HORIZONTAL', 'split_horizontal'),
    ('ID_VIEW_SPLIT_VERTICAL', 'split_vertical'), ('ID_VIEW_MEMORIES', 'memories_pane'),
    ('ID_VIEW_DESCRIPTIONS', 'descriptions'), ('ID_MAXIMIZE_PREVIEW', 'maximize'),
    ('ID_HIDE_TREE_WHILE_BROWSING', 'hide_tree'), ('ID_SHOW_TITLE', 'show_title'),
    ('ID_SHOW_RECEIVED', 'show_received'), ('ID_SHOW_SUBJECT', 'show_subject'),
    ('ID_SHOW_AUTHOR', 'show_author'), ('ID_SHOW_FLAGGED', 'show_flagged'),
    ('ID_FILTER_ALL_15_MINUTES', 'filter_time'), ('ID_FILTER_ALL_HOUR', 'filter_time'),
    ('ID_FILTER_ALL_DAY', 'filter_time'), ('ID_FILTER_UNREAD_15_MINUTES', 'filter_unread_time'),
    ('ID_FILTER_UNREAD_HOUR', 'filter_unread_time'),
    ('ID_FILTER_UNREAD_DAY', 'filter_unread_time'),
    ('ID_FILTER_LATEST_10_UNREAD', 'filter_latest'),
    ('ID_FILTER_LATEST_100_UNREAD', 'filter_latest'), ('ID_TEXT_LARGER', 'text_larger'),
    ('ID_TEXT_SMALLER', 'text_smaller'), ('ID_STYLE_DEFAULT', 'style'),
    ('ID_STYLE_MENU', 'style'), ('ID_TOOLBAR_NEWSPAPER', 'newspaper'),
    ('ID_DISCOVERED_FEEDS', 'discovered'), ('ID_GO_BACK', 'back'), ('ID_GO_FORWARD', 'forward'),
    ('ID_GO_TO_URL', 'go'), ('ID_TOOLS_BLOGGER', 'blogger'), ('ID_TOOLS_SETTINGS', 'settings'),
    ('ID_UPDATE_ALL', 'update_all'), ('ID_STOP_ALL', 'stop_all'), ('ID_OFFLINE_MODE', 'offline'),
    ('ID_UPDATE_GROUP', 'update'), ('ID_UPDATE_SELECTED_FEEDS', 'update'),
    ('ID_UPDATE_RSS_FEED', 'update'), ('ID_UPDATE_WEB_FEED', 'update'),
    ('ID_UPDATE_PLUGIN_FEED', 'update'), ('ID_UPDATE_OR_REFRESH', 'update'),
    ('ID_STOP_UPDATE', 'stop'), ('ID_STOP_UPDATE_FEED', 'stop'),
    ('ID_STOP_UPDATE_SELECTED', 'stop'), ('ID_STOP_OR_STOP_LOADING', 'stop'),
    ('ID_SET_UPDATE_INTERVAL', 'update_interval'), ('ID_SET_ARCHIVING', 'archiving'),
    ('ID_REFILTER', 'refilter'), ('ID_GROUP_PROPERTIES', 'properties'),
    ('ID_WEB_FEED_PROPERTIES', 'properties'), ('ID_PLUGIN_FEED_PROPERTIES', 'properties'),
    ('ID_RSS_FEED_PROPERTIES', 'properties'), ('ID_MEMORIES_CHANNEL_PROPERTIES', 'properties'),
    ('ID_MEMORIES_GROUP_PROPERTIES', 'properties'), ('ID_FILTER_PROPERTIES', 'properties'),
    ('ID_DELETE_GROUP', 'delete'), ('ID_DELETE_WEB_FEED', 'delete'),
    ('ID_DELETE_RSS_FEED', 'delete'), ('ID_DELETE_MEMORIES_CHANNEL', 'delete'),
    ('ID_DELETE_MEMORIES_GROUP', 'delete'), ('ID_DELETE_SCRIPT_COLUMN', 'delete'),
    ('ID_DELETE_PLUGIN_FEED', 'delete'), ('ID_DELETE_FILTER', 'delete'),
    ('ID_DELETE_SELECTED', 'delete_selected'), ('ID_MEMORIES_FROM_SELECTION',
                                                'new_memories_column'),
    ('ID_MEMORIES_FROM_ITEM', 'new_memories_column'), ('ID_MARK_ALL_READ', 'mark_read'),
    ('ID_MARK_ALL_UNREAD', 'mark_unread'), ('ID_MARK_ITEM_READ', 'mark_item_read'),
    ('ID_MARK_ITEM_UNREAD', 'mark_item_unread'), ('ID_MARK_ITEM_PERSISTENT', 'persistent'),
    ('ID_BLOG_ITEM', 'blog_item'), ('ID_DELETE_ITEM', 'delete'),
    ('ID_CLEAR_ALL_ITEMS', 'clear_items'), ('ID_TAB_CLOSE', 'close_tab'),
    ('ID_TAB_COPY_ADDRESS', 'copy_address'), ('ID_TAB_OPEN_EXTERNAL', 'open_external'),
    ('ID_TAB_CLOSE_ALL', 'close_all_tabs'), ('ID_HELP_TOPICS', 'help'), ('ID_HELP_FINDER', 'help'),
    ('ID_HELP_KEYBOARD', 'keyboard'), ('ID_HELP_WEB', 'home_page'), ('ID_HELP_FAQ', 'help'),
    ('ID_HELP_BUG_REPORT', 'bug'), ('ID_HELP_SUGGESTIONS', 'suggestion'),
    ('ID_HELP_INFORMATION_REQUEST', 'mail_info'), ('ID_APP_ABOUT', 'about'),
    ('ID_TRAY_RESTORE', 'restore'),
]

# ----------------------------------------------------------------------------- output


def render(name, cache={}):
    if name not in cache:
        c = Canvas()
        GLYPHS[name](c)
        cache[name] = [[c.rgba(x, y) for x in range(SIZE)] for y in range(SIZE)]
    return cache[name]


def disabled(img):
    """The image as a disabled button shows it: grey, lighter, half transparent."""
    out = []
    for row in img:
        line = []
        for r, g_, b, a in row:
            grey = round(0.3 * r + 0.59 * g_ + 0.11 * b)
            grey = round(grey + (255 - grey) * 0.35)
            line.append((grey, grey, grey, round(a * 0.55)))
        out.append(line)
    return out


def write_bmp(path, names, grey=False):
    width, height = SIZE * len(names), SIZE
    images = [disabled(render(n)) if grey else render(n) for n in names]
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for img in images:
            for r, g_, b, a in img[y]:
                row += bytes((b, g_, r, a))
        rows.append(bytes(row))
    data = b''.join(rows)
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 32, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 14 + len(header) + len(data), 0, 0, 14 + len(header)))
        f.write(header)
        f.write(data)


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b''.join(b'\0' + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))


def preview(path, scale=4, per_row=12):
    names = list(GLYPHS)
    cell = SIZE * scale + 8
    rows = (len(names) + per_row - 1) // per_row
    out = [[(250, 250, 250, 255)] * (cell * per_row) for _ in range(cell * rows)]
    for i, name in enumerate(names):
        img = render(name)
        ox, oy = (i % per_row) * cell + 4, (i // per_row) * cell + 4
        for y in range(SIZE * scale):
            for x in range(SIZE * scale):
                r, g_, b, a = img[y // scale][x // scale]
                bg = 250 if ((x // 8 + y // 8) % 2) else 228
                t = a / 255.0
                out[oy + y][ox + x] = tuple(round(v * t + bg * (1 - t)) for v in (r, g_, b)) + (255,)
    write_png(path, out)


def command_order(folder):
    """The toolbar 128 button names in resource order (read from MainFrame.rc)."""
    text = open(os.path.join(folder, 'MainFrame.rc')).read()
    block = re.search(r'IDR_MAINFRAME TOOLBAR[^\n]*\nBEGIN(.*?)\nEND', text, re.S).group(1)
    return re.findall(r'BUTTON\s+(\w+)', block)


def main(argv):
    if len(argv) == 3 and argv[1] == '--preview':
        preview(argv[2])
        return 0
    if len(argv) != 2:
        print(__doc__)
        return 2
    folder = argv[1]
    buttons = command_order(folder)
    write_bmp(os.path.join(folder, 'Toolbar.bmp'), [TOOLBAR_128[b] for b in buttons])
    write_bmp(os.path.join(folder, 'ToolbarDisabled.bmp'), [TOOLBAR_128[b] for b in buttons],
              grey=True)
    write_bmp(os.path.join(folder, 'MenuImages.bmp'), [glyph for _, glyph in MENU_COMMANDS])
    with open(os.path.join(folder, 'MenuImageButtons.inc'), 'w') as f:
        f.write('// Written by tools/make_toolbar_bitmaps.py: the commands of MenuImages.bmp, '
                'one image each, in order.\n')
        for command, _ in MENU_COMMANDS:
            f.write('    BUTTON %s\n' % command)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
