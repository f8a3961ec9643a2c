#!/usr/bin/env bash
# A form of the template catalogue chosen in the preview prints offline, in
# the real program under a real X server (Xvfb, no window manager) with real
# clicks and keys (xdotool), from a fresh database (no download server can
# be reached), under de_DE.UTF-8: the client "Anna Berger" has invoice 5 with "Olivenöl" 2 x
# 89,50 less 10 % at 22 % and "Brot" 2 x 12,30 at 10 %. A click selects the
# invoice, "Vorschau" shows its form ("Rechnung"); in the preview's chooser
# the next entry, "Rechnung grün", is taken with Down and Return, and the
# preview builds it from the shipped layout without asking to download
# anything. "Ablage" > "Sichern als PDF" writes it: pdftotext finds the
# discounted row with its discount, one line per VAT rate (rate, net amount,
# VAT) and the totals, and page 1 drawn by pdftoppm is green where the
# invoice's title and column heads are. Ctrl+Q ends the program.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/printing_helpers.bash"

# No question to download a layout: the shipped one is there.
no_download_question() {
  [ -z "$(find_window '^Achtung!$' || true)" ] && [ -z "$(find_window '^Download Dateien$' || true)" ]
}

if [ "${2:-}" = "--inside-x" ]; then
  first_start_and_quit
  sqlite3 "$db" "$(anna_bergers_invoice_sql)
    INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Rabatt, Iva, Gesamt, Gesamtinkl)
      VALUES (1, '1', '1', 'Olivenöl', '2,00', '89,50', '10', '22', '161,10', '196,54'),
             (2, '1', '1', 'Brot', '2,00', '12,30', '', '10', '24,60', '27,06');
    UPDATE Docs SET grundbetrag1 = '161,10', ivasatz1 = '22', grundbetrag2 = '24,60', ivasatz2 = '10' WHERE ID = 1;
    INSERT INTO Nr (Doc, Nummer, Lager) VALUES ('Rechnung', '5', 'True');" || fail "the invoice could not be put in"
  [ -f "$HOME/ZOV/reports/Invoicegreen.kdf" ] || fail "the first start did not put the green invoice's layout in place"
  mkdir -p "$HOME/Desktop"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # The invoice in the record list, then "Vorschau" on the view-mode bar.
  show_invoice_preview
  find_preview chooser || fail "'Vorschau' did not show the preview with its chooser"
  first="$(wait_page_other_than "0 0 0 none")" || fail "the preview showed no page of the invoice: $first"

  # The chooser's next entry after "Rechnung": "Rechnung grün".
  xdotool mousemove --window "$chooser" 100 10 click 1
  settle "the click of line 44"
  xdotool key --clearmodifiers Down Return
  green="$(wait_page_other_than "$first")" || fail "choosing 'Rechnung grün' drew no other page: $green"
  settle "the chosen form was drawn"
  no_download_question || fail "the chosen form asked to be downloaded"

  # "Sichern als PDF", the fourth line of the menu "Ablage".
  dialog="$(open_pdf_save_dialog)" || fail "'Sichern als PDF' opened no save dialog"
  save_dialog_name "$dialog" "Rechnung 5.pdf"
  pdf="$HOME/Desktop/Rechnung 5.pdf"
  for _ in $(rounds 0.1); do [ -s "$pdf" ] && break; sleep 0.1; done
  [ -s "$pdf" ] || fail "the PDF was not written on the desktop"
  wait_gone '^PDF$' || fail "the save dialog stayed"
  settle "the window 'PDF' closed"
  text="$(pdftotext -layout "$pdf" -)"
  grep -Eq 'Olivenöl +2,00 +89,50 +10 +22 +161,10' <<<"$text" || fail "the discounted row is not printed with its discount: $text"
  grep -Eq 'Brot +2,00 +12,30 +10 +24,60' <<<"$text" || fail "the second row is not printed: $text"
  grep -Eq '22 % +161,10 +35,44' <<<"$text" || fail "no VAT line for 22 %: $text"
  grep -Eq '10 % +24,60 +2,46' <<<"$text" || fail "no VAT line for 10 %: $text"
  grep -Eq 'Netto - Imponibile +185,70' <<<"$text" || fail "no net total: $text"
  grep -Eq 'Gesamtbetrag - Totale EUR +223,60' <<<"$text" || fail "no total: $text"
  # The green form: its title and heads in its green (#2E7D32), nothing in
  # the blue (#1F4E79) of "Rechnung".
  pdftoppm -r 50 -f 1 -l 1 -png "$pdf" "$work/page"
  pixels() {
    convert "$work"/page-1.png -fuzz 8% -fill white +opaque "$1" -fill black -opaque "$1" -negate \
      -format '%[fx:round(mean*w*h)]' info:
  }
  greens="$(pixels '#2E7D32')" blues="$(pixels '#1F4E79')"
  echo "page 1: $greens green and $blues blue pixels"
  [ "${greens:-0}" -gt 50 ] && [ "${blues:-1}" -lt 10 ] || fail "page 1 is not the green form"

  xdotool windowfocus --sync "$main" 2>/dev/null || true
  quit_with_ctrl_q "after the green invoice"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd sqlite3 python3 pdftotext pdftoppm convert
use_temporary_home
export work
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --inside-x
echo "'Rechnung grün' chosen in the preview's chooser built from the shipped layout without a download and saved as PDF with its discount, one VAT line per rate and the totals, in green, with real clicks and keys under Xvfb"
