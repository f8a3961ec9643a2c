#!/usr/bin/env bash
# Stock on a fresh database in the real program under a real X server (Xvfb,
# no window manager) with real clicks and keys (xdotool): after a first start
# that creates the database, a client and an article with a stock of 10 are
# put in with the sqlite3 shell (no numbering row: the program makes it). On
# the next start the toolbar's "Neues Dokument" and OK create the first
# invoice, the article is typed into its first row and taken over with
# Return, and the quantity 4 with Return through price, discount and rate
# commits the row: the numbering row of "Rechnung" moves stock and the
# article's stock is 6. The row deleted with "Löschen" and "Ja" gives its 4
# back (10), typed again takes them once (6), and its quantity changed to 5
# books the change only (5). The toolbar's "Dokument löschen" and OK then
# delete the invoice with its row, and the row's 5 go back (10); read with
# the sqlite3 shell.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  first_start_and_quit
  [ "$(sqlite3 "$db" "SELECT count(*) FROM Nr WHERE Doc = 'Rechnung'")" = "0" ] \
    || fail "the first start already made the invoices' numbering row"
  sqlite3 "$db" "
    INSERT INTO Clients (ID, Name, Adresse, Zahlungsbedingungen) VALUES (1, 'Anna Berger', 'Hauptstr. 1', '30');
    INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst, Lager, NoLager)
      VALUES ('Schraube', '2.50', '3.05', '22', '10', 0);" || fail "client and article could not be put in"

  start_program

  click_in "$main" 515 39      # "Neues Dokument"
  dialog="$(wait_window '^Neues Dokument erstellen')" || fail "'Neues Dokument' opened no dialog"
  settle "the window 'Neues Dokument erstellen' was shown"
  click_in "$dialog" 796 478   # OK
  wait_gone '^Neues Dokument erstellen' || fail "OK did not close the new-document dialog"
  settle "the window 'Neues Dokument erstellen' closed"
  # The new invoice's first row has its article cell open.
  xdotool type --delay 80 "Schraube"
  settle "the typing of line 34"
  xdotool key Return           # taken over with its price and rate, on to the quantity
  settle "the keys Return"
  xdotool type --delay 50 "4"
  xdotool key Return Return Return Return   # quantity, price, discount, the rate commits
  settle "the keys Return Return Return Return"
  flag="$(sqlite3 "$db" "SELECT ifnull(Lager, 'NULL') FROM Nr WHERE Doc = 'Rechnung'")"
  [[ "$flag" =~ ^(1|true)$ ]] || fail "the numbering row of the first invoice does not move stock: '$flag'"
  row="$(sqlite3 "$db" "SELECT Artikel || '|' || Menge || '|' || ArtikelID FROM Docentries")"
  echo "row: $row"
  [[ "$row" =~ ^Schraube\|4[.,]00\|1$ ]] || fail "expected the typed Schraube row, got '$row'"
  stock="$(sqlite3 "$db" "SELECT Lager FROM Artikel WHERE Artikel = 'Schraube'")"
  [ "$stock" = "6" ] || fail "the first invoice booked no stock: expected 6, got '$stock'"
  # "Löschen" on the row bar and "Ja" give the row's 4 back; the same row
  # typed again after "Hinzufügen" takes them once more (6, not 2), and its
  # quantity changed to 5 books only the change.
  xdotool key Escape           # the article list closed
  settle "the keys Escape"
  click_in "$main" 937 304     # the row's quantity: the row chosen
  settle "the click on the row"
  click_in "$main" 609 476     # "Löschen"
  sheet="$(wait_window '^ZOV - Achtung!$')" || fail "'Löschen' asked nothing"
  settle "the question was shown"
  press_in "$sheet" Return     # "Ja"
  wait_gone '^ZOV - Achtung!$' || fail "'Ja' did not close the question"
  wait_for_sql "SELECT count(*) || '|' || (SELECT Lager FROM Artikel WHERE Artikel = 'Schraube') FROM Docentries" \
    '^0\|10$' "the row deleted and its 4 back in stock"
  click_in "$main" 530 476     # "Hinzufügen": a new row, its article cell open
  settle "the click on 'Hinzufügen'"
  xdotool type --delay 80 "Schraube"
  settle "the typing of the article"
  xdotool key Return
  settle "the keys Return"
  xdotool type --delay 50 "4"
  xdotool key Return Return Return Return
  wait_for_sql "SELECT count(*) || '|' || (SELECT Lager FROM Artikel WHERE Artikel = 'Schraube') FROM Docentries" \
    '^1\|6$' "the row typed again booked once"
  xdotool key Escape
  settle "the keys Escape"
  click_in "$main" 937 304     # the quantity opened, its text selected
  settle "the click on the quantity"
  xdotool type --delay 50 "5"
  xdotool key Return Return Return Return
  wait_for_sql "SELECT Menge || '|' || (SELECT Lager FROM Artikel WHERE Artikel = 'Schraube') FROM Docentries" \
    '^5[.,]00\|5$' "the changed quantity booked by its change only"
  # The whole invoice deleted: what its row booked goes back with it.
  xdotool key Escape
  settle "the keys Escape"
  click_in "$main" 721 39      # "Dokument löschen"
  ask="$(wait_window '^Achtung! Löschvorgang$')" || fail "'Dokument löschen' asked nothing"
  press_in "$ask" Return       # OK
  answer_message_box "no message after deleting"
  wait_for_sql "SELECT (SELECT count(*) FROM Docs) || '|' || count(*) || '|' ||
                (SELECT Lager FROM Artikel WHERE Artikel = 'Schraube') FROM Docentries" \
    '^0\|0\|10$' "the invoice deleted with its row and the row's 5 back in stock"
  settle "the message was answered"
  xdotool mousemove --window "$main" 20 40
  quit_with_ctrl_q "after deleting the invoice"
  exit 0
fi

need_tools xdotool sqlite3 xvfb-run
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "the first invoice on a fresh database books its row's stock, a deleted row gives it back, a changed one books the change and the deleted invoice gives its row's stock back, with real clicks and keys under Xvfb"
