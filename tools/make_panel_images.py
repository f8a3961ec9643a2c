#!/usr/bin/python3
"""Draws the picture buttons of the designer's text, rectangle and
multiple-selection panels into
share/images: dark glyphs on white, 20 x 20 BMP, each its own mask (white
shows the button's face) except the line-wrap and the align pictures, which
have masks of their own (black where the picture shows).

picFontBold_B_builder.bmp       a bold capital B
picFontItalic_I_builder.bmp     a slanted capital I
picFontUnderline_U_builder.bmp  a capital U over a line
picFontAlignLeft_builder.bmp    text lines flush left
picFontAlignCenter_builder.bmp  text lines centred
picFontAlignRight_builder.bmp   text lines flush right
picBtnTextRotate.bmp            a capital T turned a quarter with a curved arrow
picTextLineWrap_builder.bmp     a line that wraps back with an arrow;
picTextLineWrap_builder_mask.bmp its mask
picBtnControlsLeft.bmp          boxes lined up on a common left edge;
picBtnControlsLeft_mask.bmp     its mask
picBtnControlsTop.bmp           boxes lined up on a common top edge;
picBtnControlsTop_mask.bmp      its mask

Needs Debian's python3-pil (run with /usr/bin/python3).
"""
import os
import sys

from PIL import Image, ImageDraw

INK = (40, 40, 60)
BLUE = (30, 90, 170)


def canvas():
    im = Image.new('RGB', (20, 20), (255, 255, 255))
    return im, ImageDraw.Draw(im)


def lines(d, spans):
    y = 4
    for x0, x1 in spans:
        d.rectangle([x0, y, x1, y + 1], fill=INK)
        y += 4


def main(folder):
    out = lambda im, name: im.save(os.path.join(folder, name))

    im, d = canvas()
    d.rectangle([6, 3, 8, 16], fill=INK)
    d.rectangle([6, 3, 12, 4], fill=INK)
    d.rectangle([6, 9, 12, 10], fill=INK)
    d.rectangle([6, 15, 13, 16], fill=INK)
    d.rectangle([11, 4, 13, 9], fill=INK)
    d.rectangle([12, 10, 14, 15], fill=INK)
    out(im, 'picFontBold_B_builder.bmp')

    im, d = canvas()
    d.polygon([(10, 3), (13, 3), (10, 16), (7, 16)], fill=INK)
    d.rectangle([8, 3, 15, 3], fill=INK)
    d.rectangle([5, 16, 12, 16], fill=INK)
    out(im, 'picFontItalic_I_builder.bmp')

    im, d = canvas()
    d.rectangle([5, 3, 6, 12], fill=INK)
    d.rectangle([13, 3, 14, 12], fill=INK)
    d.rectangle([6, 12, 13, 13], fill=INK)
    d.rectangle([4, 16, 15, 16], fill=INK)
    out(im, 'picFontUnderline_U_builder.bmp')

    for name, spans in (('picFontAlignLeft_builder.bmp', [(3, 16), (3, 11), (3, 14), (3, 9)]),
                        ('picFontAlignCenter_builder.bmp', [(3, 16), (6, 13), (4, 15), (7, 12)]),
                        ('picFontAlignRight_builder.bmp', [(3, 16), (8, 16), (5, 16), (10, 16)])):
        im, d = canvas()
        lines(d, spans)
        out(im, name)

    im, d = canvas()
    d.rectangle([3, 5, 4, 15], fill=INK)
    d.rectangle([4, 9, 11, 10], fill=INK)
    d.arc([9, 3, 17, 15], 270, 90, fill=BLUE, width=2)
    d.polygon([(11, 13), (15, 13), (13, 17)], fill=BLUE)
    out(im, 'picBtnTextRotate.bmp')

    im, d = canvas()
    mask = Image.new('RGB', (20, 20), (255, 255, 255))
    m = ImageDraw.Draw(mask)
    for draw, colour in ((d, None), (m, (0, 0, 0))):
        draw.rectangle([3, 4, 15, 5], fill=colour or INK)
        draw.arc([11, 4, 17, 12], 270, 90, fill=colour or BLUE, width=2)
        draw.rectangle([7, 10, 14, 11], fill=colour or BLUE)
        draw.polygon([(4, 10), (7, 7), (7, 14)], fill=colour or BLUE)
        draw.rectangle([3, 15, 9, 16], fill=colour or INK)
    out(im, 'picTextLineWrap_builder.bmp')
    out(mask, 'picTextLineWrap_builder_mask.bmp')

    # The align buttons: an edge and three boxes of different lengths
    # against it; the other picture is the same turned a quarter.
    for name, turn in (('picBtnControlsLeft', False), ('picBtnControlsTop', True)):
        im, d = canvas()
        mask = Image.new('RGB', (20, 20), (255, 255, 255))
        m = ImageDraw.Draw(mask)
        shapes = [((2, 2, 3, 17), INK), ((5, 3, 15, 6), BLUE), ((5, 8, 11, 11), BLUE), ((5, 13, 17, 16), BLUE)]
        for (x0, y0, x1, y1), colour in shapes:
            box = [y0, x0, y1, x1] if turn else [x0, y0, x1, y1]
            d.rectangle(box, fill=colour)
            m.rectangle(box, fill=(0, 0, 0))
        out(im, name + '.bmp')
        out(mask, name + '_mask.bmp')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'share', 'images'))
