#!/usr/bin/env bash
# Amounts and locales in the real program under a real X server (Xvfb, no
# window manager), with real clicks and keys (xdotool): a database is made
# under C.UTF-8 and an invoice with one row stored as that locale writes it
# ("12.50") is put in with the sqlite3 shell. Under C.UTF-8 a row is added
# with the unit price typed as "12,50" (a comma where the system's separator
# is "."): stored as 12.50, never 12. Under de_DE.UTF-8 a third row is added:
# the total counts the rows written under C.UTF-8 with their cents. Under
# it_IT.UTF-8 the invoice shows and keeps the same total.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

start() {
  start_program
  click_in "$main" 260 75      # the invoice in the record list
  settle "the click of line 17"
}
# Below the last row (row $1, 0-based) a new row: its article, quantity,
# unit price and rate typed with Return between them.
add_row() {
  click_in "$main" 935 $((305 + 20 * $1))
  xdotool key Down
  settle "the keys Down"
  xdotool key Left
  settle "the keys Left"
  xdotool type --delay 60 "$2"
  settle "the typing of line 28"
  xdotool key Return
  settle "the keys Return"
  xdotool type --delay 60 "$3"
  xdotool key Return
  settle "the keys Return"
  xdotool type --delay 60 "$4"
  xdotool key Return Return
  settle "the keys Return Return"
  xdotool type --delay 60 "$5"
  xdotool key Return
  settle "the keys Return"
}

db="$HOME/ZOV/ZOVDB.rsd"

case "${2:-}" in
  --first)
    first_start_to_main_window
    quit_with_ctrl_q "after the first start"
    exit 0
    ;;
  --c)
    start
    add_row 0 "Mutter" 3 "12,50" 22
    row="$(sqlite3 "$db" "SELECT Einzelpreis || '|' || Gesamt FROM Docentries WHERE Artikel = 'Mutter'")"
    echo "typed under C.UTF-8: $row"
    [ "$row" = "12.50|37.50" ] || fail "the price typed with a comma lost its cents: '$row'"
    quit_with_ctrl_q "under C.UTF-8"
    exit 0
    ;;
  --de)
    start
    add_row 1 "Scheibe" 1 "0,5" 10
    total="$(sqlite3 "$db" "SELECT totale FROM Docs WHERE ID = 1")"
    echo "total under de_DE: $total"
    [ "$total" = "76,80" ] || fail "the rows written under C.UTF-8 were read without their cents: '$total'"
    quit_with_ctrl_q "under de_DE"
    exit 0
    ;;
  --it)
    start
    quit_with_ctrl_q "under it_IT"
    exit 0
    ;;
esac

need_tools xdotool sqlite3 xvfb-run
use_temporary_home
db="$HOME/ZOV/ZOVDB.rsd"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
under_xvfb "$ZOV" --first
year="$(script_date %Y)"; month="$(script_date %m)"; today="$(script_date %d.%m.%Y)"
sqlite3 "$db" "
  INSERT INTO Clients (ID, Name, Adresse) VALUES (1, 'Anna Berger', 'Hauptstr. 1');
  INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Doctyp, jahr, monat, Bezahlt, Faellig, totale)
    VALUES (1, '5', '1', 'Anna Berger', '$today', 'Rechnung', '$year', '$month', 0, '', '30.50');
  INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl)
    VALUES (1, '1', '1', 'Schraube', '2.00', '12.50', '22', '25.00', '30.50');" || { echo "the invoice could not be put in"; exit 1; }
under_xvfb "$ZOV" --c
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --de
export LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8
under_xvfb "$ZOV" --it
total="$(sqlite3 "$db" "SELECT totale FROM Docs WHERE ID = 1")"
[[ "$total" =~ ^76[.,]80$ ]] || { echo "the total changed under it_IT: '$total'"; exit 1; }
echo "amounts typed and stored under C.UTF-8 keep their cents under de_DE and it_IT, with real keys and clicks under Xvfb"
