#!/usr/bin/env bash
# Rows typed into a document in the real program under a real X server (Xvfb,
# no window manager) with real keys through the XTest extension (xdotool):
# after a first start that creates the database, an invoice with one row and
# two articles are put in with the sqlite3 shell; on the next start the
# invoice is opened from the record list, Down below its last row adds a row,
# Left opens its article cell with the autocompletion, "Schr" narrows it,
# Down Down chooses "Schraube", Return takes its price and rate over, and the
# quantity 4 with Return through price, discount and rate commits the row:
# stored with its article, the article's stock moved and the totals written.
# A restart finds them again. Positions are the window's own.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  first_start_to_main_window
  xdotool key --clearmodifiers ctrl+q
  rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "the first start ended with status $rc"

  db="$HOME/ZOV/ZOVDB.rsd"
  [ -f "$db" ] || fail "no database after the first start"
  sqlite3 "$db" "$(anna_bergers_invoice_sql)
    INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl)
      VALUES (1, '1', '1', 'Muttern', '3', '1', '22', '3', '3.66');
    INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst, Lager, NoLager)
      VALUES ('Schraube', '2.50', '3.05', '22', '10', 0), ('Schrank', '90', '', '22', '', 0);
    INSERT INTO Nr (Doc, Nummer, Lager) VALUES ('Rechnung', '5', 'True');" || fail "the invoice could not be put in"

  start_program
  open_new_row_article_cell   # the autocompletion opens
  xdotool type --delay 80 "Schr"
  settle "the typing of line 36"
  xdotool key Down Down        # Schrank, then Schraube
  settle "the keys Down Down"
  xdotool key Return           # Schraube with its price and rate, on to the quantity
  settle "the keys Return"
  xdotool type --delay 50 "4"
  xdotool key Return Return Return Return   # quantity, price, discount, the rate commits
  settle "the keys Return Return Return Return"
  row="$(sqlite3 "$db" "SELECT Artikel || '|' || Menge || '|' || Einzelpreis || '|' || Gesamt || '|' || ArtikelID
                        FROM Docentries WHERE RefID = '1' AND ID <> 1")"
  echo "row: $row"
  [[ "$row" =~ ^Schraube\|4[.,]00\|2[.,]50\|10[.,]00\|1$ ]] || fail "expected the typed Schraube row, got '$row'"
  total="$(sqlite3 "$db" "SELECT totale FROM Docs WHERE ID = 1")"
  [[ "$total" =~ ^15[.,]86$ ]] || fail "expected the total 15.86, got '$total'"
  stock="$(sqlite3 "$db" "SELECT Lager FROM Artikel WHERE Artikel = 'Schraube'")"
  [ "$stock" = "6" ] || fail "expected the stock 6, got '$stock'"
  quit_with_ctrl_q

  # After a restart the document shows its rows and totals as stored.
  start_program
  click_in "$main" 260 75
  settle "the click of line 57"
  quit_with_ctrl_q
  rows="$(sqlite3 "$db" "SELECT count(*) || '|' || (SELECT totale FROM Docs WHERE ID = 1) FROM Docentries WHERE RefID = '1'")"
  [[ "$rows" =~ ^2\|15[.,]86$ ]] || fail "after the restart: '$rows'"
  exit 0
fi

need_tools xdotool sqlite3 xvfb-run
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "a row typed into an invoice with the article's autocompletion and lookup, committed with real keys, and found with its totals after a restart under Xvfb"
