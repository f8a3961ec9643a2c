#!/usr/bin/env python3
"""Draws the program's own pictures into share/images:

charts.tiff      the chart-type palette of the charts page: 100 x 450 points,
                 cells of 50 x 50, types 1 to 9 down the left column and 10 to
                 17 down the right one (flat and three-dimensional forms).
note_accept.png  the stock indicator: a note with a green tick, 24 x 29.
left_32.png,     the month calendar's arrows: a round button with a triangle
right_32.png     pointing back or forward, 32 x 32 on transparent.
pageDown.jpg,    the print preview's page switcher: a triangle pointing back
pageUp.jpg       (previous page) or forward (next page), 20 x 20 on white;
pageDownDisabled.jpg, pageUpDisabled.jpg  the same in light grey (drawn
                 through the enabled picture as mask, so white stays clear);
pageSelect.jpg   a small triangle pointing down, 20 x 16 on white.

Plain Python (zlib only): an uncompressed RGB TIFF and an RGBA PNG. The JPEG
files are drawn as one-page PDFs and rendered by poppler's pdftoppm.
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib


class Canvas:
    def __init__(self, w, h, bg=(255, 255, 255, 255)):
        self.w, self.h = w, h
        self.px = [list(bg) for _ in range(w * h)]

    def set(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(c)

    def rect(self, x, y, w, h, c):
        for j in range(int(y), int(y + h)):
            for i in range(int(x), int(x + w)):
                self.set(i, j, c)

    def line(self, x1, y1, x2, y2, c, width=1):
        n = int(max(abs(x2 - x1), abs(y2 - y1))) + 1
        for k in range(n + 1):
            t = k / n
            x, y = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
            self.rect(x - width // 2, y - width // 2, width, width, c)

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for (xa, ya), (xb, yb) in zip(pts, pts[1:] + pts[:1]):
                if (ya <= y < yb) or (yb <= y < ya):
                    xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(a), int(b) + 1):
                    self.set(x, y, c)

    def pie(self, cx, cy, r, parts, colours, squash=1.0):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                dx, dy = x - cx, (y - cy) / squash
                if dx * dx + dy * dy > r * r:
                    continue
                a = (math.atan2(dy, dx) + 2 * math.pi) % (2 * math.pi) / (2 * math.pi)
                acc = 0
                for p, col in zip(parts, colours):
                    acc += p
                    if a <= acc:
                        self.set(x, y, col)
                        break


BLUE, RED, GREEN, GREY = (52, 101, 164, 255), (204, 0, 0, 255), (78, 154, 6, 255), (136, 138, 133, 255)
DARK = [(c[0] * 2 // 3, c[1] * 2 // 3, c[2] * 2 // 3, 255) for c in (BLUE, RED, GREEN)]


def cell(cv, ox, oy, kind, three_d):
    cv.rect(ox + 1, oy + 1, 48, 48, (246, 246, 246, 255))
    cv.line(ox + 6, oy + 43, ox + 44, oy + 43, GREY)
    cv.line(ox + 6, oy + 6, ox + 6, oy + 43, GREY)
    d = 4 if three_d else 0
    vals = [(14, 8), (24, 10), (18, 12), (30, 6)]
    if kind in ('column', 'stacked column'):
        for i, (a, b) in enumerate(vals):
            x = ox + 9 + i * 9
            h = a if kind == 'column' else a + b
            if d:
                cv.poly([(x, oy + 43 - h), (x + d, oy + 43 - h - d), (x + 6 + d, oy + 43 - h - d), (x + 6, oy + 43 - h)], DARK[0])
                cv.poly([(x + 6, oy + 43 - h), (x + 6 + d, oy + 43 - h - d), (x + 6 + d, oy + 43 - d), (x + 6, oy + 43)], DARK[0])
            cv.rect(x, oy + 43 - a, 6, a, BLUE)
            if kind == 'stacked column':
                cv.rect(x, oy + 43 - a - b, 6, b, RED)
    elif kind in ('bar', 'stacked bar'):
        for i, (a, b) in enumerate(vals):
            y = oy + 9 + i * 8
            if d:
                cv.poly([(ox + 7 + a, y), (ox + 7 + a + d, y - d), (ox + 7 + a + d, y + 5 - d), (ox + 7 + a, y + 5)], DARK[0])
            cv.rect(ox + 7, y, a, 5, BLUE)
            if kind == 'stacked bar':
                cv.rect(ox + 7 + a, y, b, 5, RED)
    elif kind in ('line', 'area', 'stacked area'):
        pts = [(ox + 7, oy + 34), (ox + 17, oy + 22), (ox + 28, oy + 28), (ox + 43, oy + 12)]
        if kind != 'line':
            cv.poly(pts + [(ox + 43, oy + 43), (ox + 7, oy + 43)], BLUE)
            if kind == 'stacked area':
                low = [(x, y + 9) for x, y in pts]
                cv.poly(low + [(ox + 43, oy + 43), (ox + 7, oy + 43)], RED)
        else:
            for a, b in zip(pts, pts[1:]):
                cv.line(*a, *b, BLUE, 2)
                if d:
                    cv.line(a[0] + d, a[1] - d, b[0] + d, b[1] - d, DARK[0], 2)
    elif kind == 'pie':
        cv.pie(ox + 25, oy + 25, 16, [0.45, 0.3, 0.25], [BLUE, RED, GREEN], 0.6 if d else 1.0)
        if d:
            for k in range(1, 5):
                cv.pie(ox + 25, oy + 25 + k, 16, [0.45, 0.3, 0.25], DARK, 0.6)
            cv.pie(ox + 25, oy + 25, 16, [0.45, 0.3, 0.25], [BLUE, RED, GREEN], 0.6)
    elif kind == 'scatter':
        for x, y in [(12, 30), (18, 20), (24, 26), (31, 14), (38, 22), (42, 10)]:
            cv.rect(ox + x, oy + y, 3, 3, BLUE)


def write_tiff(path, cv):
    data = bytes(b for p in cv.px for b in p[:3])
    entries = [(256, 3, 1, cv.w), (257, 3, 1, cv.h), (258, 3, 3, 0), (259, 3, 1, 1), (262, 3, 1, 2),
               (273, 4, 1, 0), (277, 3, 1, 3), (278, 3, 1, cv.h), (279, 4, 1, len(data)),
               (282, 5, 1, 0), (283, 5, 1, 0), (296, 3, 1, 2)]
    ifd_off = 8
    ifd_len = 2 + 12 * len(entries) + 4
    bps_off = ifd_off + ifd_len
    res_off = bps_off + 6
    data_off = res_off + 16
    out = b'II*\x00' + struct.pack('<I', ifd_off) + struct.pack('<H', len(entries))
    for tag, typ, count, value in entries:
        if tag == 258:
            value = bps_off
        elif tag == 273:
            value = data_off
        elif tag == 282:
            value = res_off
        elif tag == 283:
            value = res_off + 8
        if typ == 3 and count == 1:
            out += struct.pack('<HHIHH', tag, typ, count, value, 0)
        else:
            out += struct.pack('<HHII', tag, typ, count, value)
    out += struct.pack('<I', 0) + struct.pack('<HHH', 8, 8, 8) + struct.pack('<IIII', 72, 1, 72, 1) + data
    with open(path, 'wb') as f:
        f.write(out)


def write_png(path, cv):
    raw = b''.join(b'\x00' + bytes(b for p in cv.px[y * cv.w:(y + 1) * cv.w] for b in p) for y in range(cv.h))

    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xFFFFFFFF)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', cv.w, cv.h, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def main(folder):
    kinds = ['column', 'stacked column', 'bar', 'stacked bar', 'line', 'area', 'stacked area', 'pie', 'scatter']
    palette = Canvas(100, 450)
    for row, k in enumerate(kinds):
        cell(palette, 0, row * 50, k, False)
    for row, k in enumerate(['column', 'stacked column', 'bar', 'stacked bar', 'line', 'area', 'stacked area', 'pie']):
        cell(palette, 50, row * 50, k, True)
    write_tiff(os.path.join(folder, 'charts.tiff'), palette)

    note = Canvas(24, 29, (0, 0, 0, 0))
    note.poly([(3, 2), (17, 2), (21, 6), (21, 27), (3, 27)], (255, 249, 196, 255))
    for x1, y1, x2, y2 in [(3, 2, 17, 2), (17, 2, 21, 6), (21, 6, 21, 27), (21, 27, 3, 27), (3, 27, 3, 2)]:
        note.line(x1, y1, x2, y2, (160, 140, 60, 255))
    for y in (9, 13, 17):
        note.line(6, y, 17, y, (190, 180, 140, 255))
    note.line(7, 19, 11, 23, GREEN, 3)
    note.line(11, 23, 19, 13, GREEN, 3)
    write_png(os.path.join(folder, 'note_accept.png'), note)

    for name, sign in (('left_32.png', -1), ('right_32.png', 1)):
        arrow = Canvas(32, 32, (0, 0, 0, 0))
        for y in range(32):
            for x in range(32):
                d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
                if d <= 13:
                    arrow.set(x, y, (0x99, 0x33, 0x33, 255) if d > 11.5 else (0xFF, 0xEE, 0xEE, 255))
        tip, back = 16 + sign * 6, 16 - sign * 5
        arrow.poly([(back, 8), (tip, 16), (back, 24)], (0x66, 0x00, 0x33, 255))
        write_png(os.path.join(folder, name), arrow)

    write_page_switch_pictures(folder)


def write_jpeg_from_pdf(path, width, height, content):
    """A one-page PDF of width x height points, rendered at 72 dpi."""
    stream = content.encode('ascii')
    objs = [
        b'<< /Type /Catalog /Pages 2 0 R >>',
        b'<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
        b'<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents 4 0 R >>' % (width, height),
        b'<< /Length %d >>\nstream\n' % len(stream) + stream + b'\nendstream',
    ]
    pdf, offsets = b'%PDF-1.4\n', []
    for i, o in enumerate(objs, 1):
        offsets.append(len(pdf))
        pdf += b'%d 0 obj\n' % i + o + b'\nendobj\n'
    xref = len(pdf)
    pdf += b'xref\n0 %d\n0000000000 65535 f \n' % (len(objs) + 1)
    pdf += b''.join(b'%010d 00000 n \n' % off for off in offsets)
    pdf += b'trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n' % (len(objs) + 1, xref)
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, 'p.pdf')
        with open(src, 'wb') as f:
            f.write(pdf)
        subprocess.run(['pdftoppm', '-r', '72', '-jpeg', '-jpegopt', 'quality=95', '-singlefile', src,
                        os.path.join(tmp, 'p')], check=True)
        shutil.move(os.path.join(tmp, 'p.jpg'), path)


def write_page_switch_pictures(folder):
    dark, light = '0.15 g', '0.72 g'
    back = '13 4 m 6 10 l 13 16 l f'
    forward = '7 4 m 14 10 l 7 16 l f'
    for name, colour, shape in (('pageDown.jpg', dark, back), ('pageDownDisabled.jpg', light, back),
                                ('pageUp.jpg', dark, forward), ('pageUpDisabled.jpg', light, forward)):
        write_jpeg_from_pdf(os.path.join(folder, name), 20, 20, colour + ' ' + shape)
    write_jpeg_from_pdf(os.path.join(folder, 'pageSelect.jpg'), 20, 16, dark + ' 6 10 m 14 10 l 10 5 l f')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'share', 'images'))
