#!/usr/bin/env python3
"""reportlab's platypus writing the report benchmark's list, for comparison.

The same rows and the same page furniture as bench/reports_pdf_bench's list
report (bench/list_report_layout.h): A4 portrait, 15 mm margins; on every
page the title "Artikelliste 17.12.2026" (Helvetica bold 16), the rule below
it, the logo (300 x 100 pixels, made afresh for every page as the report's
picture hook makes it), the footer line and the page counter "Seite n";
the rows as one long table (Helvetica 9, columns of 15, 90, 25 and 50 mm,
the name column wrapping, amounts on the right, a thin line under each row)
whose heading row repeats on every page.

    python3 bench/reports_pdf_reportlab_peer.py OUTPUT.pdf ROWS

Prints the milliseconds from the first row to the saved file (interpreter
start and imports not counted) and the number of pages.
"""
import sys
import time

from PIL import Image
from reportlab.lib import colors
from reportlab.lib.pagesizes import A4
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.units import mm
from reportlab.lib.utils import ImageReader
from reportlab.platypus import LongTable, Paragraph, SimpleDocTemplate, TableStyle

MARGIN = 15 * mm
FONT_SIZE = 9


def logo():
    """The firm's logo, made afresh as the report's picture hook does."""
    data = bytearray(300 * 100 * 3)
    i = 0
    for y in range(100):
        for x in range(300):
            data[i] = x * 255 // 300
            data[i + 1] = 40 + y
            data[i + 2] = (x ^ y) & 255
            i += 3
    return ImageReader(Image.frombytes("RGB", (300, 100), bytes(data)))


def furniture(canvas, doc):
    width, height = A4
    top = height - MARGIN
    canvas.saveState()
    canvas.setFont("Helvetica-Bold", 16)
    canvas.drawString(MARGIN, top - 16, "Artikelliste 17.12.2026")
    canvas.setFillColor(colors.black)
    canvas.rect(MARGIN, top - 10 * mm - 0.5 * mm, 180 * mm, 0.5 * mm, stroke=0, fill=1)
    # 300 x 100 pixels at 72 dpi, as the report places its picture.
    canvas.drawImage(logo(), MARGIN + 140 * mm, top - 100, 300, 100)
    canvas.setFont("Helvetica", FONT_SIZE)
    canvas.drawString(MARGIN, MARGIN + 7 * mm, "Firma Beispiel - Musterstrasse 1 - 12345 Musterstadt")
    canvas.drawRightString(MARGIN + 180 * mm, MARGIN, "Seite %d" % doc.page)
    canvas.restoreState()


def main():
    out, rows = sys.argv[1], int(sys.argv[2])
    started = time.perf_counter()
    name = ParagraphStyle("name", fontName="Helvetica", fontSize=FONT_SIZE, leading=FONT_SIZE * 1.15)
    data = [["Pos.", "Bezeichnung", "Menge", "Preis"]]
    for record in range(1, rows + 1):
        data.append([str(record), Paragraph("Artikel %d aus dem Lager" % record, name), str(record % 17 + 1),
                     "%d,50 EUR" % (record % 97)])
    table = LongTable(data, colWidths=[15 * mm, 90 * mm, 25 * mm, 50 * mm], rowHeights=14.4, repeatRows=1)
    table.setStyle(TableStyle([
        ("FONT", (0, 0), (-1, -1), "Helvetica", FONT_SIZE),
        ("ALIGN", (2, 0), (3, -1), "RIGHT"),
        ("VALIGN", (0, 0), (-1, -1), "TOP"),
        ("TOPPADDING", (0, 0), (-1, -1), 2),
        ("BOTTOMPADDING", (0, 0), (-1, -1), 2.2),
        ("LEFTPADDING", (0, 0), (-1, -1), 0),
        ("RIGHTPADDING", (0, 0), (-1, -1), 0),
        ("LINEBELOW", (0, 1), (-1, -1), 0.3, colors.black),
    ]))
    doc = SimpleDocTemplate(out, pagesize=A4, leftMargin=MARGIN, rightMargin=MARGIN, topMargin=MARGIN + 14 * mm,
                            bottomMargin=MARGIN + 12 * mm, title="Artikelliste", invariant=1)
    doc.build([table], onFirstPage=furniture, onLaterPages=furniture)
    elapsed = (time.perf_counter() - started) * 1000
    print("%.1f %d" % (elapsed, doc.page))


if __name__ == "__main__":
    main()
