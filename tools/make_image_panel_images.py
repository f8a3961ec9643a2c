#!/usr/bin/python3
"""Draws the picture button of the designer's image panel into share/images:
an open folder, 20 x 20 BMP, dark outline on white (white shows the button's
face).

picCmdFolderOpen_16.bmp   an open yellow folder

Needs Debian's python3-pil (run with /usr/bin/python3).
"""
import os
import sys

from PIL import Image, ImageDraw

INK = (70, 60, 30)
BACK = (222, 178, 62)
FRONT = (246, 212, 100)


def main(folder):
    im = Image.new('RGB', (20, 20), (255, 255, 255))
    d = ImageDraw.Draw(im)
    # The folder's back with its tab.
    d.polygon([(2, 5), (7, 5), (9, 7), (15, 7), (15, 15), (2, 15)], fill=BACK, outline=INK)
    # The opened front, tilted towards the viewer.
    d.polygon([(4, 9), (18, 9), (15, 15), (2, 15)], fill=FRONT, outline=INK)
    im.save(os.path.join(folder, 'picCmdFolderOpen_16.bmp'))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'share', 'images'))
