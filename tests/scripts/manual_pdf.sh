#!/usr/bin/env bash
# The shipped user's manual share/db/ZOVAnleitung.pdf (made by
# tools/make_manual.cpp from doc/ZOVAnleitung.md): qpdf finds the file sound,
# and the text pdftotext reads from it holds the title, every chapter heading
# twice (the contents on page 1 and the chapter itself) and every heading,
# paragraph and list item of the source, so the committed file is the one
# its current source makes. The manual has a chapter for printing, PDF, PDF
# by mail, mail and the designer, and calls no function of the program
# unavailable. The program's path (the first argument) is not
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

python3 - "$src" "$text" <<'PY'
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
if failures:
    print("FAIL: the manual lacks (run tools/make_manual again?):")
    for f in failures:
        print("  " + f)
    sys.exit(1)
print(f"{len(chapters)} chapters and {len(blocks)} headings, paragraphs and items found")
PY
echo "the manual passes qpdf --check and holds its source's title, chapters and text"
