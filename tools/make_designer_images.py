#!/usr/bin/env python3
"""Draws the report designer's toolbar pictures into share/images.

Each command has a 32 x 32 picture (the one the toolbar shows) and a 24 x 24
one (the print commands' second picture is named ..._241.bmp):

picCmdFile          new layout: a page with a green plus
picCmdFolderOpen    open layout: an open yellow folder
picCmdSave          save: a blue disk
picCmdPrintProperties  layout settings: a page with three sliders
picCmdAdd           add page: two pages, the front one with a green plus
picCmdCopy          copy: two overlapping pages
picCmdPaste         paste: a clipboard holding a page
picCmdPrint         print: a printer with a sheet
picCmdPrintCurrentPage  print the current page: a printer with a marked sheet
picCmdExit          close: a door with a red arrow

Plain Python: 32-bit BMP files (BITMAPV4HEADER with an alpha mask), drawn
on a transparent background. Run: tools/make_designer_images.py share/images
"""
import os
import struct
import sys

INK = (60, 60, 70, 255)
PAPER = (255, 255, 255, 255)
GREEN = (40, 150, 60, 255)
YELLOW = (240, 200, 70, 255)
YELLOW_DARK = (190, 140, 30, 255)
BLUE = (50, 90, 170, 255)
LIGHT_BLUE = (200, 215, 240, 255)
GREY = (150, 150, 160, 255)
LIGHT_GREY = (215, 215, 220, 255)
BROWN = (150, 100, 50, 255)
RED = (200, 40, 40, 255)


class Canvas:
    """A picture drawn in a 32-unit square, scaled to `size` pixels."""

    def __init__(self, size):
        self.n = size
        self.k = size / 32.0
        self.px = [[0, 0, 0, 0] for _ in range(size * size)]

    def _set(self, x, y, c):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.px[y * self.n + x] = list(c)

    def rect(self, x, y, w, h, c):
        k = self.k
        for j in range(int(round(y * k)), int(round((y + h) * k))):
            for i in range(int(round(x * k)), int(round((x + w) * k))):
                self._set(i, j, c)

    def frame(self, x, y, w, h, fill, line=INK):
        self.rect(x, y, w, h, line)
        self.rect(x + 1, y + 1, w - 2, h - 2, fill)

    def poly(self, pts, c):
        k = self.k
        pts = [(px * k, py * k) for px, py in pts]
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for (xa, ya), (xb, yb) in zip(pts, pts[1:] + pts[:1]):
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self._set(x, y, c)

    def page(self, x, y, w, h):
        """A sheet with a folded top right corner and a few text lines."""
        self.poly([(x, y), (x + w - 6, y), (x + w, y + 6), (x + w, y + h), (x, y + h)], INK)
        self.poly([(x + 1, y + 1), (x + w - 6.5, y + 1), (x + w - 1, y + 6.5), (x + w - 1, y + h - 1),
                   (x + 1, y + h - 1)], PAPER)
        self.poly([(x + w - 6, y), (x + w - 6, y + 6), (x + w, y + 6)], LIGHT_GREY)
        for ly in range(int(y + 10), int(y + h - 3), 4):
            self.rect(x + 4, ly, w - 9, 1, GREY)

    def plus(self, cx, cy, r, c=GREEN):
        self.rect(cx - r, cy - 1.5, 2 * r, 3, c)
        self.rect(cx - 1.5, cy - r, 3, 2 * r, c)

    def printer(self, marked):
        self.page(9, 2, 14, 12)
        self.frame(3, 12, 26, 12, LIGHT_GREY)
        self.rect(24, 15, 2, 2, GREEN)
        self.frame(7, 20, 18, 10, PAPER)
        self.rect(9, 23, 14, 1, GREY)
        self.rect(9, 26, 10, 1, GREY)
        if marked:
            self.rect(20, 22, 4, 6, RED)


def draw(name, cv):
    if name == "picCmdFile":
        cv.page(6, 2, 20, 28)
        cv.plus(9, 9, 6)
    elif name == "picCmdFolderOpen":
        cv.poly([(2, 8), (11, 8), (13, 11), (26, 11), (26, 27), (2, 27)], YELLOW_DARK)
        cv.poly([(3, 9), (10.5, 9), (12.5, 12), (25, 12), (25, 26), (3, 26)], YELLOW)
        cv.poly([(6, 15), (31, 15), (26, 28), (1, 28)], YELLOW_DARK)
        cv.poly([(7, 16), (29.5, 16), (25.3, 27), (2.5, 27)], YELLOW)
    elif name == "picCmdSave":
        cv.frame(3, 3, 26, 26, BLUE)
        cv.frame(8, 3, 16, 10, LIGHT_BLUE)
        cv.rect(19, 5, 3, 6, BLUE)
        cv.frame(7, 17, 18, 12, PAPER)
        cv.rect(9, 21, 14, 1, GREY)
        cv.rect(9, 24, 14, 1, GREY)
    elif name == "picCmdPrintProperties":
        cv.page(4, 2, 22, 28)
        for i, (y, knob) in enumerate([(11, 10), (17, 18), (23, 13)]):
            cv.rect(8, y, 14, 2, BLUE)
            cv.frame(knob - 2, y - 2, 5, 6, LIGHT_BLUE)
    elif name == "picCmdAdd":
        cv.page(10, 1, 18, 22)
        cv.page(4, 8, 18, 22)
        cv.plus(22, 23, 7)
    elif name == "picCmdCopy":
        cv.page(3, 2, 17, 22)
        cv.page(12, 8, 17, 22)
    elif name == "picCmdPaste":
        cv.frame(4, 5, 22, 25, BROWN)
        cv.frame(10, 2, 10, 6, LIGHT_GREY)
        cv.page(12, 11, 17, 20)
    elif name == "picCmdPrint":
        cv.printer(False)
    elif name == "picCmdPrintCurrentPage":
        cv.printer(True)
    elif name == "picCmdExit":
        cv.frame(4, 2, 16, 28, BROWN)
        cv.rect(6, 4, 12, 24, YELLOW_DARK)
        cv.rect(15, 16, 2, 2, INK)
        cv.poly([(14, 13), (23, 13), (23, 8), (31, 16), (23, 24), (23, 19), (14, 19)], RED)
    else:
        raise ValueError(name)


def write_bmp(path, cv):
    n = cv.n
    rows = []
    for y in range(n - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(n):
            r, g, b, a = cv.px[y * n + x]
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header_size = 108  # BITMAPV4HEADER
    offset = 14 + header_size
    info = struct.pack("<IiiHHIIiiII", header_size, n, n, 1, 32, 3, len(pixels), 2835, 2835, 0, 0)
    info += struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    info += b"BGRs" + bytes(36) + struct.pack("<III", 0, 0, 0)
    assert len(info) == header_size
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(head + info + pixels)


NAMES = ["picCmdFile", "picCmdFolderOpen", "picCmdSave", "picCmdPrintProperties", "picCmdAdd", "picCmdCopy",
         "picCmdPaste", "picCmdPrint", "picCmdPrintCurrentPage", "picCmdExit"]
# The print commands' smaller pictures carry "241" in their names.
SECOND = {"picCmdPrint": "_241", "picCmdPrintCurrentPage": "_241"}


def main(folder):
    for name in NAMES:
        for size, suffix in ((32, "_32"), (24, SECOND.get(name, "_24"))):
            cv = Canvas(size)
            draw(name, cv)
            write_bmp(os.path.join(folder, name + suffix + ".bmp"), cv)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "share", "images"))
