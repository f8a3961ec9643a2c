#!/usr/bin/env bash
# The shipped user's manual share/db/ZOVAnleitung.pdf (made by
# tools/make_manual.cpp from doc/ZOVAnleitung.md): qpdf finds the file sound,
# and the text pdftotext reads from it holds the title, every chapter heading
# twice (the contents on page 1 and the chapter itself) and every heading,
# paragraph and list item of the source, so the committed file is the one
# its current source makes. The manual has a chapter for printing, PDF, PDF
# by mail, mail and the designer, and calls no function of the program
# unavailable. The designer chapter names the group prefixes of the document
# and list reports (read from their sources) with the logo example; chapter 4
# says the date fields' calendar opens on the right mouse button, as their
# help tag does. The program's path (the first argument) is not
# used.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
pdf="$root/share/db/ZOVAnleitung.pdf"
src="$root/doc/ZOVAnleitung.md"

for tool in qpdf pdftotext python3; do
  command -v "$tool" >/dev/null || { echo "$tool missing"; exit 1; }
done
[ -f "$pdf" ] || { echo "FAIL: $pdf missing"; exit 1; }
qpdf --check "$pdf" >/dev/null || { echo "FAIL: qpdf --check $pdf"; qpdf --check "$pdf"; exit 1; }
text="$(mktemp)"
trap 'rm -f "$text"' EXIT
pdftotext -enc UTF-8 "$pdf" "$text"

python3 - "$src" "$text" "$root" <<'PY'
import re, sys

source = open(sys.argv[1], encoding="utf-8").read()
raw = open(sys.argv[2], encoding="utf-8").read()
title = next(l[2:].strip() for l in source.splitlines() if l.startswith("# "))
# The page footers and the bullets are the layout's, not the source's.
lines = [l for l in raw.replace("\f", "\n").splitlines()
         if l.strip() != title and not re.fullmatch(r"\s*Seite \d+ von \d+\s*", l) and l.strip() != "\u2022"]
text = " ".join(" ".join(lines).replace("\u2022", " ").split())

failures = []
if title not in raw:
    failures.append("the title " + title)
chapters = [l[3:].strip() for l in source.splitlines() if l.startswith("## ")]
if len(chapters) != 12:
    failures.append(f"{len(chapters)} chapters in the source, not 12")
# The program's functions each have their chapter: printing, PDF, PDF by
# mail, mail, the designer.
for c in ("Vorschau und Drucken", "Sichern als PDF", "PDF in Mail versenden", "Mail", "Der Formulardesigner"):
    if not any(h.split(". ", 1)[-1] == c for h in chapters):
        failures.append(f"a chapter '{c}'")
# Every function the program has works: the manual calls none of them
# missing, unfinished or unavailable.
unavailable = re.compile(r"noch nicht (verfügbar|fertig|möglich|da)|nicht verfügbar|noch nichts|"
                         r"in dieser Version (noch )?nicht|not (yet )?available", re.IGNORECASE)
for where, body in (("source", source), ("PDF", text)):
    for m in unavailable.finditer(body):
        failures.append(f"the {where} calls a function unavailable: '...{body[max(0, m.start() - 60):m.end() + 20]}...'")
for c in chapters:
    if raw.count(c) < 2:
        failures.append(f"the chapter heading '{c}' ({raw.count(c)} times, not in the contents and the chapter)")
blocks, current = [], []
for l in source.splitlines():
    s = l.strip()
    if not s or s.startswith("#") or s.startswith("- "):
        if current:
            blocks.append(" ".join(current))
        current = []
        if s.startswith("#"):
            blocks.append(s.lstrip("#").strip())
        elif s.startswith("- "):
            current = [s[2:].strip()]
        continue
    current.append(s)
if current:
    blocks.append(" ".join(current))
for b in blocks:
    if b != title and " ".join(b.split()) not in text:
        failures.append("the text '" + b[:70] + "...'")
# The designer chapter names every group prefix the document and list
# reports place (as their sources name them), says that an element named
# otherwise is not printed, and shows the logo added to the invoice.
root = sys.argv[3]
def chapter(number):
    m = re.search(r"^## " + str(number) + r"\. .*?(?=^## |\Z)", source, re.M | re.S)
    return m.group(0) if m else ""
designer = chapter(10)
for report in ("CReport_Invoice", "CReport_List"):
    code = open(f"{root}/src/printing/{report}.cpp", encoding="utf-8").read()
    prefixes = {p for line in code.splitlines() if "TemplateGroup_" in line for p in re.findall(r'"([A-Za-z]+_)"', line)}
    if len(prefixes) < 5:
        failures.append(f"the group prefixes of {report} (found {sorted(prefixes)})")
    for p in sorted(prefixes):
        if "\u201e" + p + "\u201c" not in designer:
            failures.append(f"the designer chapter's prefix \u201e{p}\u201c of {report}")
for said in ("ZOV druckt es nicht", "\u201eImage1\u201c", "\u201eHeader_Logo2\u201c", "\u201eBild ausw\u00e4hlen\u201c"):
    if said not in designer:
        failures.append(f"the designer chapter's '{said}'")
# Chapter 4: the date fields open the calendar on a click of the right
# mouse button, as the fields' help tag (in the form) says; a plain click
# does not.
dates = chapter(4)
form = open(f"{root}/src/documents/Dokucontrol_form.cpp", encoding="utf-8").read()
tag = "Rechte Maustaste f\u00fcr Auswahl"
if tag not in form or "\u201e" + tag + "\u201c" not in dates or "Klick mit der rechten Maustaste" not in dates:
    failures.append("chapter 4's calendar on the right mouse button (the fields' help tag)")
if re.search(r"ein Klick in \u201eF\u00e4llig am\u201c", dates):
    failures.append("chapter 4 without a plain click opening the calendar")
if failures:
    print("FAIL: the manual lacks (run tools/make_manual again?):")
    for f in failures:
        print("  " + f)
    sys.exit(1)
print(f"{len(chapters)} chapters and {len(blocks)} headings, paragraphs and items found")
PY
echo "the manual passes qpdf --check and holds its source's title, chapters and text"
