#!/usr/bin/env python3
"""Writes the program's own report layouts into share/reports.

Doc.kdf               "Dokument": every document type without a form of its own
Invoice1.kdf          "Rechnung" (also the delivery note's first form)
Angebot.kdf           "Angebot blau", the offer's default form
Invoiceforddt.kdf     "Sammelrechnung": rows with their delivery note
InvoiceLand.kdf       "Rechnung Körperschaften": the invoice to a public body
Invoiceforddtland.kdf "Sammelrechnung Körperschaften"
ReportList.kdf        "Report": the document lists

The document forms are laid out as groups on page 1 ("Header_", "RowHeader_",
"Row_", "Footer_", "PageInfo_"), the list as "Header_", "RowHeader_",
"RowOdd_", "RowEven_", "RowSum_", "Footer_", "PageInfo_"; texts name their
fields in square brackets. Positions are millimetres inside the margins.
The files are INI text in Windows-1252 with CR LF line ends.

Run from the source tree: python3 tools/make_report_layouts.py
"""
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "share", "reports")

GREY = "EEEEEE"
RULE = "999999"
ACCENT = "1F4E79"


class Layout:
    def __init__(self, name, title, description, orientation=2):
        self.name = name
        self.title = title
        self.description = description
        self.orientation = orientation
        self.elements = []

    def text(self, name, left, top, width, height, text, size=9, bold=False, align="left", wrap=False,
             color="000000", font="Helvetica", italic=False):
        e = [("element", "Text"), ("name", name), ("left_mm", left), ("top_mm", top), ("width_mm", width),
             ("height_mm", height), ("text", '"' + text.replace("\n", "%0D%0A") + '"'), ("font", font),
             ("fontsize", size), ("align", align), ("verticalalign", "top")]
        if bold:
            e.append(("fontbold", 1))
        if italic:
            e.append(("fontitalic", 1))
        if wrap:
            e.append(("wraplines", 1))
        if color != "000000":
            e.append(("fontcolor", color))
        self.elements.append(e)

    def line(self, name, left, top, length, thickness=0.5, color="000000", straight="horizontal"):
        self.elements.append([("element", "Line"), ("name", name), ("left_mm", left), ("top_mm", top),
                              ("lenght_mm", length), ("thickness_px", thickness), ("color", color),
                              ("straight", straight)])

    def box(self, name, left, top, width, height, fill=None, border=RULE, thickness=0.5):
        e = [("element", "Rectangle"), ("name", name), ("left_mm", left), ("top_mm", top), ("width_mm", width),
             ("height_mm", height), ("bordercolor", border), ("borderthickness_px", thickness)]
        if fill:
            e += [("fill", 1), ("fillcolor", fill)]
        self.elements.append(e)

    def image(self, name, left, top, width, height, path):
        self.elements.append([("element", "Image"), ("name", name), ("left_mm", left), ("top_mm", top),
                              ("filepath", path), ("width_mm_scaled", width), ("height_mm_scaled", height)])

    def write(self):
        lines = ["[report]", "name=" + self.name, "title=" + self.title, "pagecount=1",
                 "description=" + self.description, "author=ZOV", "datasource=none", "app=ZOV", "",
                 "[pg1]", "pageorientation=%d" % self.orientation, "pageformat=4", "leftborder_mm=15",
                 "rightborder_mm=15", "topborder_mm=15", "bottomborder_mm=12", "",
                 "[pg1.elements]", "count=%d" % len(self.elements), ""]
        for i, e in enumerate(self.elements, 1):
            lines.append("[pg1.%d]" % i)
            for k, v in e:
                if k in ("left_mm", "top_mm"):
                    v = round(v + 0.5, 2)  # a code-built report takes a group's corner above 0 only
                lines.append("%s=%s" % (k, v))
            lines.append("")
        path = os.path.join(OUT, self.name + ".kdf")
        with open(path, "wb") as f:
            f.write("\r\n".join(lines).encode("cp1252"))
        return path


def document(name, title, description, kind_label=None, collective=False, public_body=False):
    """A business document: letterhead, client, rows, totals, page number."""
    d = Layout(name, title, description)
    # Letterhead and client.
    d.text("Header_Titel", 0, 0, 110, 8, "[report.titel]", size=16, bold=True, color=ACCENT)
    d.text("Header_Firma", 0, 9, 95, 22, "[report.firma]", size=8, wrap=True)
    d.image("Header_Logo", 140, 0, 40, 20, "[Logo]")
    d.text("Header_Kunde", 100, 26, 80, 44, "[report.client]", size=10, wrap=True)
    if kind_label:
        d.text("Header_Art", 0, 36, 60, 5, kind_label, size=8, color=RULE)
    d.text("Header_Typ", 0, 41, 95, 8, "[report.typ]", size=14, bold=True, color=ACCENT)
    d.text("Header_Nummer", 0, 51, 95, 5, "Nr. - N. [report.nummer]", size=10, bold=True)
    d.text("Header_Datum", 0, 56, 95, 5, "Datum - Data: [report.date]", size=9)
    d.text("Header_Stnr", 0, 61, 95, 5, "MwSt. Nr. - P. IVA: [report.stnr]", size=8)
    d.text("Header_Iva", 0, 65, 95, 5, "St. Nr. - Cod. fisc.: [report.iva]", size=8)
    d.text("Header_Anschreiben", 0, 72, 180, 10, "[report.anschreiben]", size=9, wrap=True)
    # Column heads.
    d.box("RowHeader_Feld", 0, 84, 180, 6, fill=GREY)
    d.text("RowHeader_Artikel", 1, 85, 92, 5, "Artikel - Articolo", size=8, bold=True)
    d.text("RowHeader_Menge", 94, 85, 20, 5, "Menge - Qtà", size=8, bold=True, align="right")
    d.text("RowHeader_Preis", 115, 85, 24, 5, "Preis - Prezzo", size=8, bold=True, align="right")
    d.text("RowHeader_Iva", 140, 85, 12, 5, "MwSt. %", size=8, bold=True, align="right")
    d.text("RowHeader_Gesamt", 153, 85, 26, 5, "Gesamt - Totale", size=8, bold=True, align="right")
    # One row.
    if collective:
        d.text("Row_DDT", 1, 91, 92, 4, "DDT [DDT] - [DDTDatum]", size=7, color=RULE)
        top = 94.5
    else:
        top = 91
    d.text("Row_Artikel", 1, top, 92, 5, "[Artikel]", size=9)
    d.text("Row_Menge", 94, top, 20, 5, "[Menge]", size=9, align="right")
    d.text("Row_Preis", 115, top, 24, 5, "[Einzelpreis]", size=9, align="right")
    d.text("Row_Iva", 140, top, 12, 5, "[Iva]", size=9, align="right")
    d.text("Row_Gesamt", 153, top, 26, 5, "[Gesamt]", size=9, align="right")
    d.line("Row_Linie", 0, top + 5.5, 180, thickness=0.25, color="CCCCCC")
    # Totals and bank.
    d.line("Footer_Linie", 0, 214, 180, thickness=0.75)
    d.text("Footer_NettoText", 95, 217, 55, 5, "Netto - Imponibile", size=9)
    d.text("Footer_Netto", 150, 217, 29, 5, "[report.grundbetrag]", size=9, align="right")
    d.text("Footer_MwstText", 95, 222, 55, 5, "MwSt. - IVA", size=9)
    d.text("Footer_Mwst", 150, 222, 29, 5, "[report.ivagesamt]", size=9, align="right")
    d.box("Footer_TotaleFeld", 94, 228, 86, 7, fill=GREY)
    d.text("Footer_TotaleText", 95, 229, 55, 6, "Gesamtbetrag - Totale EUR", size=10, bold=True)
    d.text("Footer_Totale", 150, 229, 29, 6, "[report.totale]", size=10, bold=True, align="right")
    d.text("Footer_Faellig", 0, 217, 90, 5, "Fällig - Scadenza: [report.pay]", size=9)
    if public_body:
        d.text("Footer_Split", 0, 223, 90, 9,
               "Scissione dei pagamenti - art. 17-ter DPR 633/72\nSplit payment", size=7, wrap=True)
    d.text("Footer_Bank", 0, 238, 110, 14, "[report.bank]", size=8, wrap=True)
    d.text("Footer_Firma1", 115, 238, 65, 18, "[report.firma1]", size=7, wrap=True)
    d.text("PageInfo_Seite", 120, 264, 60, 4, "Seite - Pagina [report.page]", size=7, align="right")
    return d


def report_list():
    d = Layout("ReportList", "Report", "Liste der Dokumente, mit ZOV ausgeliefert.")
    d.text("Header_Titel", 0, 0, 120, 8, "Dokumente - Documenti", size=14, bold=True, color=ACCENT)
    d.text("Header_Datum", 120, 1, 60, 5, "[report.now]", size=8, align="right")
    d.box("RowHeader_Feld", 0, 12, 180, 6, fill=GREY)
    heads = [("Nummer", 1, 16, "Nr.", "left"), ("Datum", 18, 20, "Datum", "left"),
             ("Typ", 39, 24, "Typ", "left"), ("Kunde", 64, 52, "Kunde - Cliente", "left"),
             ("Status", 117, 32, "Status", "left"), ("Totale", 150, 29, "Totale", "right")]
    for key, left, width, caption, align in heads:
        d.text("RowHeader_" + key, left, 13, width, 5, caption, size=8, bold=True, align=align)
    for parity, fill in (("RowOdd_", "F4F7FA"), ("RowEven_", None)):
        d.box(parity + "REFERENCE", 0, 19, 180, 6, fill=fill, border="FFFFFF" if fill is None else fill)
        fields = [("Nummer", "[Nummer]"), ("Datum", "[Datum]"), ("Typ", "[Doctyp]"), ("Kunde", "[Kunde]"),
                  ("Status", "[status]"), ("Totale", "[Totale]")]
        for (key, left, width, _, align), (_, text) in zip(heads, fields):
            d.text(parity + key, left, 20, width, 4, text, size=8, align=align, wrap=(key == "Kunde"))
    d.line("RowSum_Linie", 0, 26, 180, thickness=0.75)
    d.text("RowSum_Anzahl", 1, 27, 100, 5, "Anzahl - Numero: [total_bavailable]", size=9, bold=True)
    d.text("RowSum_Gesamt", 64, 27, 85, 5, "Netto: [total_gesamt]", size=9, align="right")
    d.text("RowSum_Totale", 150, 27, 29, 5, "[total_Totale]", size=9, bold=True, align="right")
    d.line("Footer_Linie", 0, 262, 180, thickness=0.25, color=RULE)
    d.text("PageInfo_Seite", 120, 264, 60, 4, "[report.page_counter]", size=7, align="right")
    return d


def main():
    os.makedirs(OUT, exist_ok=True)
    layouts = [
        document("Doc", "Dokument", "Dokument, mit ZOV ausgeliefert.", kind_label="Dokument"),
        document("Invoice1", "Rechnung", "Rechnung, mit ZOV ausgeliefert."),
        document("Angebot", "Angebot blau", "Angebot, mit ZOV ausgeliefert."),
        document("Invoiceforddt", "Sammelrechnung", "Sammelrechnung mit Lieferscheinen, mit ZOV ausgeliefert.",
                 collective=True),
        document("InvoiceLand", "Rechnung Körperschaften", "Rechnung an Körperschaften, mit ZOV ausgeliefert.",
                 public_body=True),
        document("Invoiceforddtland", "Sammelrechnung Körperschaften",
                 "Sammelrechnung an Körperschaften, mit ZOV ausgeliefert.", collective=True, public_body=True),
        report_list(),
    ]
    for layout in layouts:
        print(layout.write())
    return 0


if __name__ == "__main__":
    sys.exit(main())
