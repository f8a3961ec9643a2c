#!/usr/bin/env bash
# A row edit left without Return in the real program under a real X server
# (Xvfb, no window manager), with real clicks and keys (xdotool): after a
# first start that creates the database, an invoice with two rows is put in
# with the sqlite3 shell; on the next start the invoice is opened, a single
# click on the first row's quantity and "5" typed, then a click on the second
# row's quantity: the first row is stored computed (5 x 10,00) with the
# document's total. "7" typed there and the toolbar's "Dokument speichern"
# store the second row the same way. Read back with the sqlite3 shell.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  first_start_to_main_window
  quit_with_ctrl_q "after the first start"

  db="$HOME/ZOV/ZOVDB.rsd"
  sqlite3 "$db" "$(anna_bergers_invoice_sql)
    INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl)
      VALUES (1, '1', '1', 'Schrauben', '2,00', '10,00', '22', '20,00', '24,40'),
             (2, '1', '1', 'Muttern', '3,00', '1,00', '22', '3,00', '3,66');" || fail "the invoice could not be put in"

  start_program
  click_in "$main" 260 75      # the invoice in the record list
  settle "the click of line 26"
  click_in "$main" 935 305     # one click on the first row's quantity
  xdotool type --delay 60 "5"
  settle "the typing of line 29"
  click_in "$main" 935 325     # the second row's quantity: the first row is left
  settle "the click of line 31"
  row="$(sqlite3 "$db" "SELECT Menge || '|' || Gesamt || '|' || Gesamtinkl FROM Docentries WHERE ID = 1")"
  echo "first row: $row"
  [ "$row" = "5,00|50,00|61,00" ] || fail "the first row was not stored when left: '$row'"
  total="$(sqlite3 "$db" "SELECT totale FROM Docs WHERE ID = 1")"
  [ "$total" = "64,66" ] || fail "the total was not stored with the row: '$total'"

  xdotool type --delay 60 "7"
  settle "the typing of line 39"
  click_in "$main" 617 39      # "Dokument speichern"
  settle "the click of line 41"
  row="$(sqlite3 "$db" "SELECT Menge || '|' || Gesamt FROM Docentries WHERE ID = 2")"
  echo "second row: $row"
  [ "$row" = "7,00|7,00" ] || fail "the second row was not stored by the save: '$row'"
  total="$(sqlite3 "$db" "SELECT totale FROM Docs WHERE ID = 1")"
  [ "$total" = "69,54" ] || fail "the total after the save: '$total'"
  xdotool mousemove --window "$main" 20 40
  quit_with_ctrl_q "after the save"
  exit 0
fi

need_tools xdotool sqlite3 xvfb-run
use_temporary_home
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --inside-x
echo "row cells typed into and left by a click and by the save button are stored with their totals, with real clicks and keys under Xvfb"
