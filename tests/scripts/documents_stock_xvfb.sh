#!/usr/bin/env bash
# Stock on a fresh database in the real program under a real X server (Xvfb,
# no window manager) with real clicks and keys (xdotool): after a first start
# that creates the database, a client and an article with a stock of 10 are
# put in with the sqlite3 shell (no numbering row: the program makes it). On
# the next start the toolbar's "Neues Dokument" and OK create the first
# invoice, the article is typed into its first row and taken over with
# Return, and the quantity 4 with Return through price, discount and rate
# commits the row: the numbering row of "Rechnung" moves stock and the
# article's stock is 6, read with the sqlite3 shell.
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
  quit_with_ctrl_q "after the row"
  exit 0
fi

need_tools xdotool sqlite3 xvfb-run
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "the first invoice on a fresh database books its row's stock, with real clicks and keys under Xvfb"
