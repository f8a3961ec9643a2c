#!/usr/bin/env bash
# The print preview of an invoice in the real program under a real X server
# (Xvfb, no window manager), driven with real clicks and keys (xdotool): on a
# fresh database with the client "Anna Berger" and her invoice 5 of 60 rows
# (three pages), a click selects the invoice in the record list and a click
# on "Vorschau" switches the view to preview mode; the preview builds the
# invoice's form and shows its first page (read from the screen: a white
# page with printed text). A click on the page switcher's right arrow turns
# to the next page (another page drawn, the switcher changed), Home in the
# page area goes back to the first page as it was, and choosing "ganze
# Seite" in the zoom list shows the whole page (smaller: more of the grey
# area around it). "Ablage" > "Sichern als PDF" opens the save dialog "PDF"
# on the desktop; a name typed and Return write the PDF there: pdfinfo
# counts its pages and pdftotext finds the invoice's number and its first and
# last rows. Ctrl+Q ends the program.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/printing_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  first_start_and_quit
  sqlite3 "$db" "$(anna_bergers_invoice_sql)
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
    INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl)
      SELECT i, '1', '1', 'Schraube ' || i, '1', '1', '22', '1', '1.22' FROM n;
    UPDATE Docs SET totale = '60', gesamtbetrag = '73,20' WHERE ID = 1;
    INSERT INTO Nr (Doc, Nummer, Lager) VALUES ('Rechnung', '5', 'True');" || fail "the invoice could not be put in"
  mkdir -p "$HOME/Desktop"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # The invoice in the record list, then "Vorschau" on the view-mode bar.
  show_invoice_preview
  find_preview zoom switch || fail "'Vorschau' did not show the preview"
  page1="$(wait_page_other_than "0 0 0 none")" || fail "the preview showed no page of the invoice: $page1"
  echo "page 1: $page1"
  switch1="$(window_pixels "$switch" 0 0 108 17)"

  # The page switcher's right arrow (its right end) turns to page 2.
  xdotool mousemove --window "$switch" 101 8 click 1
  page2="$(wait_page_other_than "$page1")" || fail "the arrow did not turn to another page: $page2"
  echo "page 2: $page2"
  switch_turned() { [ "$(window_pixels "$switch" 0 0 108 17)" != "$switch1" ]; }
  poll switch_turned || fail "the page switcher did not show the page turned to"
  # Home in the page area shows page 1 again (the pointer over the page
  # area gives it the keyboard).
  xdotool mousemove --window "$canvas" 200 200
  settle "the pointer went over the page area"
  xdotool key --clearmodifiers Home
  again="$(wait_page "[ \"\$sum\" = \"$(awk '{ print $4 }' <<<"$page1")\" ]")" \
    || fail "Home did not show page 1 as before: $again, not $page1"

  # "ganze Seite", the zoom list's first entry: the whole page, smaller, with
  # more of the grey area around it.
  xdotool mousemove --window "$zoom" 60 10 click 1
  wait_popup "the zoom list opened by a click" >/dev/null
  settle "the zoom list was opened"
  xdotool key --clearmodifiers Home Return
  read -r _ _ grey1 _ <<<"$page1"
  whole="$(wait_page "[ \"\$sum\" != \"$(awk '{ print $4 }' <<<"$again")\" ] && [ \"\$g\" -gt $((grey1 + 20000)) ]")" \
    || fail "'ganze Seite' did not show the page smaller: $whole after $page1"
  echo "whole page: $whole"

  # "Sichern als PDF", the fourth line of the menu "Ablage", asks for the
  # file in the save dialog "PDF", which opens on the desktop with the
  # form's caption as the name; a name typed over it and Return write the
  # invoice's pages there.
  dialog="$(open_pdf_save_dialog)" || fail "'Sichern als PDF' opened no save dialog"
  save_dialog_name "$dialog" "Rechnung 5.pdf"
  pdf="$HOME/Desktop/Rechnung 5.pdf"
  for _ in $(rounds 0.1); do [ -s "$pdf" ] && break; sleep 0.1; done
  [ -s "$pdf" ] || fail "the PDF was not written on the desktop: $(ls -R "$HOME" | head -20)"
  wait_gone '^PDF$' || fail "the save dialog stayed"
  pages="$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')"
  text="$(pdftotext "$pdf" -)"
  echo "PDF: $pages pages"
  [ "${pages:-0}" -ge 2 ] || fail "the PDF holds $pages pages, not the invoice's"
  grep -q 'N\. 5$' <<<"$text" || fail "pdftotext does not find the invoice's number 5"
  grep -q '^Schraube 1$' <<<"$text" && grep -q '^Schraube 60$' <<<"$text" \
    || fail "pdftotext does not find the invoice's first and last rows"

  quit_with_ctrl_q "after the preview"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd sqlite3 python3 pdfinfo pdftotext
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "an invoice of three pages previewed from the record list, its page turned with the page switcher and back with Home, shown as a whole page and saved as PDF through Sichern als PDF and the save dialog, with real clicks and keys under Xvfb"
