#!/usr/bin/env python3
"""Writes the program's own report layouts into share/reports.

One layout for every entry of the template catalogue (src/reports/TemplatesList.cpp):

DDTnoPrice.kdf          "Lieferschein ohne Preis": rows with quantities, no amounts
Doc.kdf                 "Dokument": every document type without a form of its own
Invoice1.kdf            "Rechnung" (also the delivery note's first form)
Invoicegreen.kdf        "Rechnung grün"
Invoicered.kdf          "Rechnung rot"
Invoicemodern.kdf       "Rechnung blau": a blue band across the top
Invoicestile.kdf        "Rechnung Style": a serif face, ruled
Invoicesimple.kdf       "Rechnung einfach": black and white, no fills
Invoiceeco.kdf          "Rechnung eco": thin grey rules, no fills, light on ink
Invoiceforddt.kdf       "Sammelrechnung": rows with their delivery note
Invoiceforddtsimple.kdf "Sammelrechnung grün"
Invoiceforddts.kdf      "Sammelrechnung eco"
ReportList.kdf          "Report": the document lists
Angebot3.kdf            "Angebot grau"
Angebot.kdf             "Angebot blau", the offer's default form
Angebot2.kdf            "Angebot rot"
InvoiceLand.kdf         "Rechnung Körperschaften": the invoice to a public body
Invoiceforddtland.kdf   "Sammelrechnung Körperschaften"

The document forms are laid out as groups on page 1 ("Header_", "RowHeader_",
"Row_", "Footer_", "PageInfo_"), the list as "Header_", "RowHeader_",
"RowOdd_", "RowEven_", "RowSum_", "Footer_", "PageInfo_"; texts name their
fields in square brackets. Positions are millimetres inside the margins.
The files are INI text in Windows-1252 with CR LF line ends.

What a document form prints:
- each row with its quantity, unit price, discount, VAT rate and net amount,
  so that quantity x price less the discount gives the amount printed;
- on the last page, one line per VAT rate used (rate, net amount, VAT),
  then the net total, the VAT total and the total;
- on every page before the last, in place of the totals, a line that the
  document goes on overleaf.
The amounts of the last page are empty on every other page (the report
gives them to the last page only), so an element is shown on the last page
only with the condition "x[report.totale]<>x" (true when the total is not
empty) and before it with "x[report.totale]=x"; a VAT line only where its
rate has a net amount ("x[report.g1]<>x").

Run from the source tree: python3 tools/make_report_layouts.py
"""
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "share", "reports")

GREY = "EEEEEE"
RULE = "999999"
ACCENT = "1F4E79"
WHITE = "FFFFFF"

LAST_PAGE = "x[report.totale]<>x"
BEFORE_LAST_PAGE = "x[report.totale]=x"


def slot_used(k):
    return "x[report.g%d]<>x" % k


class Look:
    """The colours, face and manner of one form."""

    def __init__(self, accent=ACCENT, fill=GREY, border=RULE, row_rule="CCCCCC", font="Helvetica", band=False,
                 fills=True, title_size=16, heading_bold=True, rule_color="000000", heading_color="000000"):
        self.accent = accent          # titles, the document type, heading texts
        self.fill = fill              # the column heads' and the total's field
        self.border = border          # the fields' borders
        self.row_rule = row_rule      # the line under each row
        self.font = font
        self.band = band              # the firm's name white on an accent band across the top
        self.fills = fills            # filled fields at all (eco and plain forms: none)
        self.title_size = title_size
        self.heading_bold = heading_bold
        self.rule_color = rule_color  # the line above the footer
        self.heading_color = heading_color  # the column heads' and the VAT lines' heads


STANDARD = Look()
GREEN = Look(accent="2E7D32", fill="E8F5E9", border="A5D6A7", row_rule="C8E6C9", heading_color="1B5E20")
RED = Look(accent="B71C1C", fill="FDECEA", border="EF9A9A", row_rule="F5C6CB", heading_color="8E1616")
BLUE = Look(accent="1565C0", fill="E3F2FD", border="90CAF9", row_rule="BBDEFB", band=True, rule_color="1565C0")
STYLE = Look(accent="7B2340", fill="F7F1E8", border="C9B79C", row_rule="E3D9C6", font="Times", rule_color="7B2340",
             heading_color="7B2340")
SIMPLE = Look(accent="000000", fill=None, border="000000", row_rule="BBBBBB", fills=False)
ECO = Look(accent="000000", fill=None, border="BBBBBB", row_rule="DDDDDD", fills=False, title_size=13,
           heading_bold=False, rule_color="BBBBBB")
GRAY = Look(accent="424242", fill="EEEEEE", border="9E9E9E", row_rule="D6D6D6", rule_color="424242")


class Layout:
    def __init__(self, name, title, description, orientation=2, font="Helvetica"):
        self.name = name
        self.title = title
        self.description = description
        self.orientation = orientation
        self.font = font
        self.elements = []

    @staticmethod
    def shown(e, condition):
        if condition:
            e += [("visible_preview", condition), ("visible_printing", condition)]
        return e

    def text(self, name, left, top, width, height, text, size=9, bold=False, align="left", wrap=False,
             color="000000", font=None, italic=False, show=None):
        e = [("element", "Text"), ("name", name), ("left_mm", left), ("top_mm", top), ("width_mm", width),
             ("height_mm", height), ("text", '"' + text.replace("\n", "%0D%0A") + '"'),
             ("font", font or self.font), ("fontsize", size), ("align", align), ("verticalalign", "top")]
        if bold:
            e.append(("fontbold", 1))
        if italic:
            e.append(("fontitalic", 1))
        if wrap:
            e.append(("wraplines", 1))
        if color != "000000":
            e.append(("fontcolor", color))
        self.elements.append(self.shown(e, show))

    def line(self, name, left, top, length, thickness=0.5, color="000000", straight="horizontal", show=None):
        self.elements.append(self.shown(
            [("element", "Line"), ("name", name), ("left_mm", left), ("top_mm", top), ("lenght_mm", length),
             ("thickness_px", thickness), ("color", color), ("straight", straight)], show))

    def box(self, name, left, top, width, height, fill=None, border=RULE, thickness=0.5, show=None):
        e = [("element", "Rectangle"), ("name", name), ("left_mm", left), ("top_mm", top), ("width_mm", width),
             ("height_mm", height), ("bordercolor", border), ("borderthickness_px", thickness)]
        if fill:
            e += [("fill", 1), ("fillcolor", fill)]
        self.elements.append(self.shown(e, show))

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


# The columns of a row: key, left, width, heading (German, Italian), field, alignment.
PRICE_COLUMNS = [
    ("Artikel", 1, 75, "Artikel\nArticolo", "[Artikel]", "left"),
    ("Menge", 77, 18, "Menge\nQuantità", "[Menge]", "right"),
    ("Preis", 96, 22, "Einzelpreis\nPrezzo unit.", "[Einzelpreis]", "right"),
    ("Rabatt", 119, 14, "Rabatt %\nSconto %", "[Rabatt]", "right"),
    ("Iva", 134, 12, "MwSt. %\nIVA %", "[Iva]", "right"),
    ("Gesamt", 147, 32, "Betrag\nImporto", "[Gesamt]", "right"),
]
QUANTITY_COLUMNS = [
    ("Artikel", 1, 145, "Artikel\nArticolo", "[Artikel]", "left"),
    ("Menge", 147, 32, "Menge\nQuantità", "[Menge]", "right"),
]

FOOTER_TOP = 204


def header(d, look, kind_label=None):
    """Letterhead, client and document data; the standard look keeps the
    positions the designer's scripts know (title, firm, logo, client)."""
    title_color = WHITE if look.band else look.accent
    firm_color = WHITE if look.band else "000000"
    if look.band:
        # The logo beside the band, on the paper's white.
        d.box("Header_Band", 0, 0, 134, 24, fill=look.accent, border=look.accent)
        d.text("Header_Titel", 3, 2, 110, 8, "[report.titel]", size=look.title_size, bold=True, color=title_color)
        d.text("Header_Firma", 3, 10.5, 110, 13, "[report.firma]", size=8, wrap=True, color=firm_color)
        d.image("Header_Logo", 140, 2, 40, 20, "[Logo]")
    else:
        d.text("Header_Titel", 0, 0, 110, 8, "[report.titel]", size=look.title_size, bold=True, color=title_color)
        d.text("Header_Firma", 0, 9, 95, 22, "[report.firma]", size=8, wrap=True)
        d.image("Header_Logo", 140, 0, 40, 20, "[Logo]")
    d.text("Header_Kunde", 100, 26 if not look.band else 29, 80, 42, "[report.client]", size=10, wrap=True)
    if kind_label:
        d.text("Header_Art", 0, 36, 60, 5, kind_label, size=8, color=RULE)
    d.text("Header_Typ", 0, 41, 95, 8, "[report.typ]", size=14 if look.heading_bold else 13,
           bold=look.heading_bold, color=look.accent)
    d.text("Header_Nummer", 0, 51, 95, 5, "Nr. - N. [report.nummer]", size=10, bold=True)
    d.text("Header_Datum", 0, 56, 95, 5, "Datum - Data: [report.date]", size=9)
    d.text("Header_Stnr", 0, 61, 95, 5, "MwSt. Nr. - P. IVA: [report.stnr]", size=8)
    d.text("Header_Iva", 0, 65, 95, 5, "St. Nr. - Cod. fisc.: [report.iva]", size=8)
    d.text("Header_Anschreiben", 0, 72, 180, 10, "[report.anschreiben]", size=9, wrap=True)


def column_heads(d, look, columns):
    if look.band:
        d.box("RowHeader_Feld", 0, 84, 180, 8, fill=look.accent, border=look.accent)
        color = WHITE
    elif look.fills:
        d.box("RowHeader_Feld", 0, 84, 180, 8, fill=look.fill, border=look.border)
        color = look.heading_color
    else:
        d.line("RowHeader_Linie", 0, 92, 180, thickness=0.5 if look.heading_bold else 0.25, color=look.border)
        color = "000000"
    for key, left, width, caption, _, align in columns:
        d.text("RowHeader_" + key, left, 84.6, width, 7.2, caption, size=7.5, bold=look.heading_bold, align=align,
               wrap=True, color=color)


def rows(d, look, columns, collective):
    top = 93.5
    if collective:
        d.text("Row_DDT", 1, top, 92, 4, "DDT [DDT] - [DDTDatum]", size=7, color=RULE)
        top += 3.5
    for key, left, width, _, field, align in columns:
        d.text("Row_" + key, left, top, width, 5, field, size=9, align=align)
    d.line("Row_Linie", 0, top + 5.5, 180, thickness=0.25, color=look.row_rule)


def totals(d, look, public_body, due_date):
    """The VAT lines, the totals and the due date on the last page; the
    continuation note on the pages before it."""
    f = FOOTER_TOP
    d.line("Footer_Linie", 0, f, 180, thickness=0.75 if look.fills or look.heading_bold else 0.25,
           color=look.rule_color)
    d.text("Footer_Weiter", 60, f + 2, 120, 5, "Fortsetzung auf der nächsten Seite - Continua alla pagina successiva",
           size=8, italic=True, align="right", color=RULE, show=BEFORE_LAST_PAGE)
    # One line per VAT rate used: rate, net amount, VAT.
    head_color = look.heading_color
    d.text("Footer_SatzKopf", 0, f + 2, 22, 4.5, "MwSt. % - IVA %", size=7, bold=look.heading_bold,
           color=head_color, show=LAST_PAGE)
    d.text("Footer_NettoKopf", 22, f + 2, 34, 4.5, "Netto - Imponibile", size=7, bold=look.heading_bold,
           align="right", color=head_color, show=LAST_PAGE)
    d.text("Footer_IvaKopf", 56, f + 2, 32, 4.5, "MwSt. - IVA", size=7, bold=look.heading_bold, align="right",
           color=head_color, show=LAST_PAGE)
    d.line("Footer_KopfLinie", 0, f + 6.5, 88, thickness=0.25, color=look.border if look.fills else look.row_rule,
           show=LAST_PAGE)
    for k in (1, 2, 3):
        y = f + 7.5 + (k - 1) * 4.5
        d.text("Footer_Satz%d" % k, 0, y, 22, 4.5, "[report.i%d] %%" % k, size=8, show=slot_used(k))
        d.text("Footer_Netto%d" % k, 22, y, 34, 4.5, "[report.g%d]" % k, size=8, align="right", show=slot_used(k))
        d.text("Footer_Iva%d" % k, 56, y, 32, 4.5, "[report.gi%d]" % k, size=8, align="right", show=slot_used(k))
    # The totals.
    d.text("Footer_NettoText", 96, f + 2, 54, 5, "Netto - Imponibile", size=9, show=LAST_PAGE)
    d.text("Footer_Netto", 150, f + 2, 29, 5, "[report.grundbetrag]", size=9, align="right", show=LAST_PAGE)
    d.text("Footer_MwstText", 96, f + 7, 54, 5, "MwSt. - IVA", size=9, show=LAST_PAGE)
    d.text("Footer_Mwst", 150, f + 7, 29, 5, "[report.ivagesamt]", size=9, align="right", show=LAST_PAGE)
    total_color = "000000"
    if look.band:
        d.box("Footer_TotaleFeld", 95, f + 12.5, 85, 7, fill=look.accent, border=look.accent, show=LAST_PAGE)
        total_color = WHITE
    elif look.fills:
        d.box("Footer_TotaleFeld", 95, f + 12.5, 85, 7, fill=look.fill, border=look.border, show=LAST_PAGE)
    else:
        d.line("Footer_TotaleLinie", 95, f + 12.5, 85, thickness=0.5 if look.heading_bold else 0.25,
               color=look.border, show=LAST_PAGE)
    d.text("Footer_TotaleText", 96, f + 13.5, 54, 6, "Gesamtbetrag - Totale EUR", size=10, bold=True,
           color=total_color, show=LAST_PAGE)
    d.text("Footer_Totale", 150, f + 13.5, 29, 6, "[report.totale]", size=10, bold=True, align="right",
           color=total_color, show=LAST_PAGE)
    if due_date:
        d.text("Footer_Faellig", 0, f + 22, 90, 5, "Fällig - Scadenza: [report.pay]", size=9)
    if public_body:
        d.text("Footer_Split", 0, f + 27, 90, 9,
               "Scissione dei pagamenti - art. 17-ter DPR 633/72\nSplit payment", size=7, wrap=True)


def transport(d, look):
    """The delivery note's transport data and the two signatures."""
    f = FOOTER_TOP
    d.line("Footer_Linie", 0, f, 180, thickness=0.75, color=look.rule_color)
    for i, (caption, field) in enumerate([("Transportgrund - Causale", "Transportgrund"),
                                          ("Transport durch - Trasporto a cura del", "Transportdurch"),
                                          ("Frächter - Vettore", "Fraechter"),
                                          ("Transportbeginn - Inizio trasporto", "Beginntransport")]):
        d.text("Footer_" + field, 0, f + 2 + 5 * i, 92, 5, "%s: [report.%s]" % (caption, field), size=8)
    d.text("Footer_FahrerText", 100, f + 2, 80, 4, "Unterschrift Fahrer - Firma del conducente", size=7)
    d.line("Footer_FahrerLinie", 100, f + 12, 80, thickness=0.25, color=look.border)
    d.text("Footer_EmpfaengerText", 100, f + 14, 80, 4, "Unterschrift Empfänger - Firma del destinatario", size=7)
    d.line("Footer_EmpfaengerLinie", 100, f + 24, 80, thickness=0.25, color=look.border)


def document(name, title, description, look=STANDARD, kind_label=None, collective=False, public_body=False,
             prices=True, due_date=True):
    """A business document: letterhead, client, rows, totals, page number."""
    d = Layout(name, title, description, font=look.font)
    columns = PRICE_COLUMNS if prices else QUANTITY_COLUMNS
    header(d, look, kind_label)
    column_heads(d, look, columns)
    rows(d, look, columns, collective)
    if prices:
        totals(d, look, public_body, due_date)
    else:
        transport(d, look)
    d.text("Footer_Bank", 0, 240, 110, 14, "[report.bank]", size=8, wrap=True)
    d.text("Footer_Firma1", 115, 240, 65, 18, "[report.firma1]", size=7, wrap=True)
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


def layouts():
    shipped = "mit ZOV ausgeliefert."
    return [
        document("DDTnoPrice", "Lieferschein ohne Preis", "Lieferschein ohne Preise, " + shipped, prices=False),
        document("Doc", "Dokument", "Dokument, " + shipped, kind_label="Dokument"),
        document("Invoice1", "Rechnung", "Rechnung, " + shipped),
        document("Invoicegreen", "Rechnung grün", "Rechnung in Grün, " + shipped, look=GREEN),
        document("Invoicered", "Rechnung rot", "Rechnung in Rot, " + shipped, look=RED),
        document("Invoicemodern", "Rechnung blau", "Rechnung mit blauem Kopf, " + shipped, look=BLUE),
        document("Invoicestile", "Rechnung Style", "Rechnung in Serifenschrift, " + shipped, look=STYLE),
        document("Invoicesimple", "Rechnung einfach", "Rechnung schwarz auf weiß, " + shipped, look=SIMPLE),
        document("Invoiceeco", "Rechnung eco", "Rechnung mit wenig Tinte, " + shipped, look=ECO),
        document("Invoiceforddt", "Sammelrechnung", "Sammelrechnung mit Lieferscheinen, " + shipped, collective=True),
        document("Invoiceforddtsimple", "Sammelrechnung grün", "Sammelrechnung mit Lieferscheinen in Grün, " + shipped,
                 look=GREEN, collective=True),
        document("Invoiceforddts", "Sammelrechnung eco", "Sammelrechnung mit Lieferscheinen, wenig Tinte, " + shipped,
                 look=ECO, collective=True),
        report_list(),
        document("Angebot3", "Angebot grau", "Angebot in Grau, " + shipped, look=GRAY, due_date=False),
        document("Angebot", "Angebot blau", "Angebot, " + shipped, due_date=False),
        document("Angebot2", "Angebot rot", "Angebot in Rot, " + shipped, look=RED, due_date=False),
        document("InvoiceLand", "Rechnung Körperschaften", "Rechnung an Körperschaften, " + shipped, public_body=True),
        document("Invoiceforddtland", "Sammelrechnung Körperschaften",
                 "Sammelrechnung an Körperschaften, " + shipped, collective=True, public_body=True),
    ]


def main():
    os.makedirs(OUT, exist_ok=True)
    for layout in layouts():
        print(layout.write())
    return 0


if __name__ == "__main__":
    sys.exit(main())
