#!/usr/bin/env bash
# A firm's first day in the real program under a real X server (Xvfb, no
# window manager), with real clicks and keys only (xdotool), on a fresh
# database under de_DE.UTF-8: a client is put in on the client page, an
# article (net price 45 at 10 %, 20 in stock) on the article page, a delivery
# note of 3 of it and an invoice of three rows are made with "Neues Dokument"
# and typed in, then the section "--> Rechnung" turns the note into an
# invoice with "Erzeuge Rechnung für ausgewählten Kunden" (the box
# "Lieferscheine für Rechnung" unticked: notes made in the editor are not
# marked). The program is started again under it_IT.UTF-8 and both invoices
# are shown: the same totals, and the stock booked once (20 - 3 - 2). Each
# step is read back with the sqlite3 shell. Positions are the window's own:
# the section list on the left (rows 25 high), the toolbar at the top, the
# view from x 235 and 20 below the window's top.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

# The section list's row (0 is "Dokumente"): a fresh database lists the
# types "Lieferschein" (2) and "Rechnung" (3) in this order.
section() {
  click_in "$main" 100 $((20 + 40 + 25 * $1 + 12))
  settle "the click of line 23"
}
# "Neues Dokument" and OK in its dialog (the client is the only one listed).
new_document() {
  click_in "$main" 515 39
  local dialog
  dialog="$(wait_window '^Neues Dokument erstellen')" || fail "'Neues Dokument' opened no dialog"
  settle "the window 'Neues Dokument erstellen' was shown"
  click_in "$dialog" 796 478
  wait_gone '^Neues Dokument erstellen' || fail "OK did not close the new-document dialog"
  settle "the window 'Neues Dokument erstellen' closed"
}
# A row typed from the article cell on: article, Return (looked up when
# stored), quantity, price when given (else the article's), the rate.
row() {
  typed "$1"
  keys Return
  typed "$2"
  keys Return
  [ -n "$3" ] && typed "$3"
  keys Return Return
  [ -n "$4" ] && typed "$4"
  keys Return
  settle "line 46"
}
q() { sqlite3 "$db" "$1"; }
# Amount texts with either separator, as numbers with a point.
num() { tr ',' '.'; }

if [ "${2:-}" = "--first" ]; then
  first_start_to_main_window
  quit_with_ctrl_q "after the first start"
  exit 0
fi

db="$HOME/ZOV/ZOVDB.rsd"

if [ "${2:-}" = "--day" ]; then
  start_program
  # The client.
  section 11                   # "Kunden - Personen"
  click_in "$main" 507 40      # "Neuer Kunde": the name field has the focus
  typed "Anna Berger"
  click_in "$main" 764 266
  typed "Hauptstr. 1"
  click_in "$main" 689 544     # "Zahlungsfrist Tage"
  typed "30"
  click_in "$main" 607 40      # "Kunde speichern"
  settle "the click of line 71"
  [ "$(q "SELECT Name || '|' || Zahlungsbedingungen FROM Clients")" = "Anna Berger|30" ] \
    || fail "the client was not stored: '$(q "SELECT * FROM Clients")'"

  # The article: net price, Tab, rate, Tab; the gross price follows.
  section 12                   # "Artikel und Leistungen"
  click_in "$main" 507 40      # "Neuer Artikel": the name field has the focus
  typed "Montage Stunde"
  click_in "$main" 660 356     # "Preis"
  typed "45"
  keys Tab
  typed "10"
  keys Tab
  click_in "$main" 741 463     # "Aktueller Lagerbestand"
  typed "20"
  click_in "$main" 608 40      # "Artikel speichern"
  settle "the click of line 87"
  article="$(q "SELECT Preis || '|' || Mwst || '|' || Preismit || '|' || Lager FROM Artikel" | num)"
  echo "article: $article"
  [[ "$article" =~ ^45\.0+\|10\|49\.50*\|20$ ]] || fail "the article was not stored with fitting prices: '$article'"

  # The delivery note: 3 of the article.
  section 2                    # "Lieferschein"
  new_document
  row "Montage Stunde" 3 "" ""
  note="$(q "SELECT ID || '|' || Doctyp || '|' || totale FROM Docs" | num)"
  echo "note: $note"
  [[ "$note" =~ ^1\|Lieferschein\|148\.50$ ]] || fail "the delivery note was not stored: '$note'"

  # The invoice: three rows, two of them new articles.
  section 3                    # "Rechnung"
  new_document
  row "Montage Stunde" 2 "" ""
  row "Schraube" 10 "0,5" 22
  row "Mutter" 4 "1,25" 22
  rows="$(q "SELECT group_concat(Artikel || '/' || Gesamtinkl, ';') FROM Docentries WHERE RefID = '2'" | num)"
  echo "invoice rows: $rows"
  want='^Montage Stunde/99\.00*;Schraube/6\.10*;Mutter/6\.10*$'
  [[ "$rows" =~ $want ]] || fail "the invoice's rows: '$rows'"
  total="$(q "SELECT totale FROM Docs WHERE ID = 2" | num)"
  [ "$total" = "111.20" ] || fail "the invoice's total: '$total'"
  stock="$(q "SELECT Lager FROM Artikel WHERE Artikel = 'Montage Stunde'" | num)"
  [ "$stock" = "15" ] || fail "note and invoice did not book their stock once: '$stock'"

  # The note made into an invoice from the "--> Rechnung" page.
  section 9                    # "--> Rechnung"
  click_in "$main" 335 90      # the client
  settle "the click of line 118"
  click_in "$main" 502 205     # "Lieferscheine für Rechnung" unticked
  settle "the click of line 120"
  click_in "$main" 1195 319    # "Erzeuge Rechnung für ausgewählten Kunden"
  settle "the click of line 122"
  made="$(q "SELECT ID || '|' || Nummer || '|' || Doctyp FROM Docs WHERE ID = 3")"
  [ "$made" = "3|2|Rechnung" ] || fail "no invoice was made from the delivery note: '$made'"
  copied="$(q "SELECT Artikel || '|' || DDT || '|' || Gesamtinkl FROM Docentries WHERE RefID = '3'" | num)"
  [[ "$copied" =~ ^Montage\ Stunde\|1\|148\.50*$ ]] || fail "the note's row was not copied: '$copied'"
  # Shown once in the editor, the collective invoice stores its totals.
  section 3
  click_in "$main" 260 75      # the newest invoice, first in the record list
  settle "the click of line 130"
  quit_with_ctrl_q "after the first day"
  q "SELECT ID || '|' || totale FROM Docs ORDER BY ID" | num >"$work/totals.de"
  cat "$work/totals.de"
  exit 0
fi

if [ "${2:-}" = "--next-day" ]; then
  start_program
  section 3                    # "Rechnung": both invoices shown again
  click_in "$main" 260 75
  settle "the click of line 141"
  click_in "$main" 260 135
  settle "the click of line 143"
  section 2                    # the delivery note
  click_in "$main" 260 75
  settle "the click of line 146"
  quit_with_ctrl_q "under it_IT"
  exit 0
fi

need_tools xdotool sqlite3 xvfb-run
use_temporary_home
db="$HOME/ZOV/ZOVDB.rsd"
export work
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --first
under_xvfb "$ZOV" --day
grep -q '^3|148.50$' "$work/totals.de" || { echo "the collective invoice has no total: $(cat "$work/totals.de")"; exit 1; }
export LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8
under_xvfb "$ZOV" --next-day
q "SELECT ID || '|' || totale FROM Docs ORDER BY ID" | num >"$work/totals.it"
if ! diff "$work/totals.de" "$work/totals.it"; then
  echo "the totals changed under it_IT"
  exit 1
fi
stock="$(q "SELECT Lager FROM Artikel WHERE Artikel = 'Montage Stunde'")"
[ "$stock" = "15" ] || { echo "the stock changed under it_IT: '$stock'"; exit 1; }
echo "client, article, delivery note and invoice made under de_DE, the note invoiced from the '--> Rechnung' page, and the same totals and stock under it_IT, with real keys and clicks under Xvfb"
