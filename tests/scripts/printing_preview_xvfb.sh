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
# last rows. Before, the same name was a named pipe: the dialog's question
# whether to replace it answered "Ja", the save is refused with the error box
# "Fehler", and the pipe stays (stat), nothing hidden beside it. After, a
# name that is a link to an older PDF elsewhere is written through: the link
# stays, the file at its end holds the invoice. Ctrl+Q ends the program.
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
  pdf="$HOME/Desktop/Rechnung 5.pdf"
  # The save dialog's question whether to replace the file it was given (a
  # box of its own title, "PDF"), answered "Ja" with its key.
  replace_question() {
    local id
    for id in $(xdotool search --onlyvisible --name '^PDF$' 2>/dev/null); do
      [ "$id" != "$dialog" ] && { echo "$id"; return 0; }
    done
    return 1
  }
  replace_yes() {
    local box
    poll replace_question >/dev/null || fail "the save dialog did not ask before replacing $1"
    box="$(replace_question)"
    press_in "$box" j
    settle "the key j was given"
    viewable "$box" && xdotool key y   # the English caption's key
    poll hidden_question "$box" || fail "the key did not answer the question about $1"
  }
  hidden_question() { ! viewable "$1"; }

  # A named pipe in the file's place: refused with "Fehler", left as it was.
  mkfifo "$pdf"
  dialog="$(open_pdf_save_dialog)" || fail "'Sichern als PDF' opened no save dialog"
  save_dialog_name "$dialog" "Rechnung 5.pdf"
  replace_yes "the pipe"
  refused="$(wait_window '^Fehler$')" || fail "saving onto a pipe showed no error box"
  [ "$(stat -c %F "$pdf")" = "fifo" ] || fail "the pipe became a $(stat -c %F "$pdf")"
  press_in "$refused" Return
  wait_gone '^Fehler$' || fail "Return did not close the error box"
  wait_gone '^PDF$' || fail "the save dialog stayed after the refusal"
  [ "$(stat -c %F "$pdf")" = "fifo" ] || fail "the pipe became a $(stat -c %F "$pdf")"
  [ "$(ls -A "$HOME/Desktop")" = "Rechnung 5.pdf" ] || fail "the refused save left: $(ls -A "$HOME/Desktop")"
  rm "$pdf"

  dialog="$(open_pdf_save_dialog)" || fail "'Sichern als PDF' opened no save dialog"
  save_dialog_name "$dialog" "Rechnung 5.pdf"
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

  # A link to an older PDF elsewhere: written through, the link stays.
  mkdir -p "$HOME/Archiv"
  printf 'alt' >"$HOME/Archiv/Rechnung 5.pdf"
  ln -s "$HOME/Archiv/Rechnung 5.pdf" "$HOME/Desktop/Archiv.pdf"
  dialog="$(open_pdf_save_dialog)" || fail "'Sichern als PDF' opened no save dialog"
  save_dialog_name "$dialog" "Archiv.pdf"
  replace_yes "the link"
  archive_written() { [ "$(stat -c %s "$HOME/Archiv/Rechnung 5.pdf")" -gt 3 ]; }
  wait_for "the PDF at the link's end" archive_written
  wait_gone '^PDF$' || fail "the save dialog stayed"
  no_window '^Fehler$' || fail "saving through a link showed an error box"
  [ "$(stat -c %F "$HOME/Desktop/Archiv.pdf")" = "symbolic link" ] ||
    fail "the link became a $(stat -c %F "$HOME/Desktop/Archiv.pdf")"
  linked="$(pdfinfo "$HOME/Archiv/Rechnung 5.pdf" | awk '/^Pages:/ { print $2 }')"
  [ "$linked" = "$pages" ] || fail "the file at the link's end holds ${linked:-no} pages, not the invoice's $pages"
  [ "$(ls -A "$HOME/Archiv")" = "Rechnung 5.pdf" ] || fail "the save left: $(ls -A "$HOME/Archiv")"

  quit_with_ctrl_q "after the preview"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd sqlite3 python3 pdfinfo pdftotext
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "an invoice of three pages previewed from the record list, its page turned with the page switcher and back with Home, shown as a whole page and saved as PDF through Sichern als PDF and the save dialog (refused onto a named pipe with an error box, the pipe kept; written through a link), with real clicks and keys under Xvfb"
