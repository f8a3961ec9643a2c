#!/usr/bin/python3
"""Draws the report designer's tool pictures into share/images: dark glyphs
on white, 20 x 20, each serving as its own mask (white shows the button's
face) except the image tool, which has a mask of its own (black where the
picture shows).

selectIcon.jpg       an arrow pointer (select elements)
texture1.tif         a capital T with a text line (add a text)
rectangl.jpg         a rectangle outline
linie1.jpg           a diagonal line
ellipse2.jpg         an ellipse outline
chkbox_Icon.jpg      a check box with a tick
report_image_add.bmp a framed landscape with a plus; report_image_add_mask.bmp its mask
picBtnDelete.bmp     the delete buttons beside the page and element lists: a red
                     cross, 14 x 14, with picBtnDelete_mask.bmp

Needs Debian's python3-pil (run with /usr/bin/python3).
"""
import os
import sys

from PIL import Image, ImageDraw

INK = (40, 40, 60)
BLUE = (30, 90, 170)
GREEN = (40, 140, 60)


def canvas():
    im = Image.new('RGB', (20, 20), (255, 255, 255))
    return im, ImageDraw.Draw(im)


def main(folder):
    im, d = canvas()
    d.polygon([(5, 2), (5, 16), (8, 13), (11, 18), (13, 17), (10, 12), (14, 12)], fill=INK)
    im.save(os.path.join(folder, 'selectIcon.jpg'), quality=95)

    im, d = canvas()
    d.rectangle([3, 3, 16, 5], fill=INK)
    d.rectangle([9, 3, 11, 16], fill=INK)
    d.line([3, 18, 16, 18], fill=BLUE)
    im.save(os.path.join(folder, 'texture1.tif'))

    im, d = canvas()
    d.rectangle([2, 4, 17, 15], outline=INK, width=2)
    im.save(os.path.join(folder, 'rectangl.jpg'), quality=95)

    im, d = canvas()
    d.line([2, 17, 17, 2], fill=INK, width=2)
    im.save(os.path.join(folder, 'linie1.jpg'), quality=95)

    im, d = canvas()
    d.ellipse([2, 4, 17, 15], outline=INK, width=2)
    im.save(os.path.join(folder, 'ellipse2.jpg'), quality=95)

    im, d = canvas()
    d.rectangle([3, 3, 16, 16], outline=INK, width=2)
    d.line([6, 10, 9, 13, 14, 6], fill=GREEN, width=2)
    im.save(os.path.join(folder, 'chkbox_Icon.jpg'), quality=95)

    im, d = canvas()
    d.rectangle([1, 3, 15, 15], outline=INK)
    d.polygon([(2, 14), (6, 8), (9, 12), (11, 10), (14, 14)], fill=GREEN)
    d.ellipse([10, 5, 13, 8], fill=(230, 180, 40))
    d.rectangle([15, 1, 16, 8], fill=BLUE)
    d.rectangle([12, 4, 19, 5], fill=BLUE)
    im.save(os.path.join(folder, 'report_image_add.bmp'))
    mask = Image.new('RGB', (20, 20), (255, 255, 255))
    md = ImageDraw.Draw(mask)
    md.rectangle([1, 3, 15, 15], fill=(0, 0, 0))
    md.rectangle([15, 1, 16, 8], fill=(0, 0, 0))
    md.rectangle([12, 4, 19, 5], fill=(0, 0, 0))
    mask.save(os.path.join(folder, 'report_image_add_mask.bmp'))

    red = (190, 30, 30)
    im = Image.new('RGB', (14, 14), (255, 255, 255))
    d = ImageDraw.Draw(im)
    d.line([3, 3, 10, 10], fill=red, width=3)
    d.line([3, 10, 10, 3], fill=red, width=3)
    im.save(os.path.join(folder, 'picBtnDelete.bmp'))
    mask = Image.new('RGB', (14, 14), (255, 255, 255))
    md = ImageDraw.Draw(mask)
    md.line([3, 3, 10, 10], fill=(0, 0, 0), width=3)
    md.line([3, 10, 10, 3], fill=(0, 0, 0), width=3)
    mask.save(os.path.join(folder, 'picBtnDelete_mask.bmp'))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'share', 'images'))
