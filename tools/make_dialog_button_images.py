#!/usr/bin/python3
"""Draws the small picture buttons of the designer's dialogs into
share/images, each 20 x 20 with a mask of its own (black where the picture
shows, white where the button's face shows through):

picCmdUpArrow_16.bmp    an arrow pointing up (move the element up);
                        picCmdUpArrow_16_Mask.bmp its mask
picCmdDownArrow_16.bmp  an arrow pointing down; picCmdDownArrow_16_Mask.bmp
picBtnHelp.bmp          a blue disc with a white question mark (show the
                        condition hint); picBtnHelp_mask.bmp

Needs Debian's python3-pil (run with /usr/bin/python3).
"""
import os
import sys

from PIL import Image, ImageDraw

INK = (40, 40, 60)
BLUE = (30, 90, 170)
WHITE = (255, 255, 255)


def pair(draw_shape):
    im = Image.new('RGB', (20, 20), WHITE)
    draw_shape(ImageDraw.Draw(im), INK)
    mask = Image.new('RGB', (20, 20), WHITE)
    draw_shape(ImageDraw.Draw(mask), (0, 0, 0))
    return im, mask


def up_arrow(d, c):
    d.polygon([(10, 3), (17, 10), (13, 10), (13, 17), (7, 17), (7, 10), (3, 10)], fill=c)


def down_arrow(d, c):
    d.polygon([(10, 17), (17, 10), (13, 10), (13, 3), (7, 3), (7, 10), (3, 10)], fill=c)


def main(folder):
    for name, shape in (('picCmdUpArrow_16', up_arrow), ('picCmdDownArrow_16', down_arrow)):
        im, mask = pair(shape)
        im.save(os.path.join(folder, name + '.bmp'))
        mask.save(os.path.join(folder, name + '_Mask.bmp'))

    im = Image.new('RGB', (20, 20), WHITE)
    d = ImageDraw.Draw(im)
    d.ellipse([1, 1, 18, 18], fill=BLUE)
    d.arc([6, 4, 13, 11], 180, 60, fill=WHITE, width=2)
    d.line([(11, 10), (10, 11), (10, 13)], fill=WHITE, width=2)
    d.rectangle([9, 15, 10, 16], fill=WHITE)
    im.save(os.path.join(folder, 'picBtnHelp.bmp'))
    mask = Image.new('RGB', (20, 20), WHITE)
    ImageDraw.Draw(mask).ellipse([1, 1, 18, 18], fill=(0, 0, 0))
    mask.save(os.path.join(folder, 'picBtnHelp_mask.bmp'))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'share', 'images'))
