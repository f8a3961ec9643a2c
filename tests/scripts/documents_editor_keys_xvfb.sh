#!/usr/bin/env bash
# The document editor in the real program under a real X server (Xvfb, no
# window manager), driven with real clicks and key presses through the XTest
# extension (xdotool): after a first start that creates the database, an
# invoice with two rows is put in with the sqlite3 shell; on the next start a
# click on its row in the record list opens it, a click on its first row's
# quantity opens the cell, "5" and Return compute the row, Return through
# price, discount and rate store it (the commit), the bottom page
# "Fälligkeiten" is chosen, the Right arrow puts today's date into the empty
# due date, and Ctrl+S saves the header. The
# database is read back with the sqlite3 shell; Ctrl+Q ends with status 0.
# Positions are the window's own (no window manager): the view starts at
# x 235 and 20 pixels below the window's top edge (the menu bar).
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
      VALUES (1, '1', '1', 'Schrauben', '2', '10', '22', '20', '24.4');
    INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl)
      VALUES (2, '1', '1', 'Muttern', '3', '1', '22', '3', '3.66');" || fail "the invoice could not be put in"

  start_program "the main window was not shown on the second start"

  click_in "$main" 260 75      # the invoice's row in the record list
  settle "the click of line 37"
  click_in "$main" 935 305     # its first row's quantity
  xdotool type --delay 50 "5"
  xdotool key Return           # computes the row, on to the price
  settle "the keys Return"
  row="$(sqlite3 "$db" "SELECT Menge FROM Docentries WHERE ID = 1")"
  [ "$row" = "2" ] || fail "Return in the quantity stored the row: '$row'"
  xdotool key Return Return Return   # price, discount, and the rate commits the row
  settle "the keys Return Return Return"
  row="$(sqlite3 "$db" "SELECT Menge || '|' || Gesamt FROM Docentries WHERE ID = 1")"
  echo "row: $row"
  [[ "$row" =~ ^5[.,]00\|50[.,]00$ ]] || fail "expected the quantity 5 and the net amount 50.00, got '$row'"

  click_in "$main" 595 703     # bottom page "Fälligkeiten"
  click_in "$main" 552 534     # the due date
  xdotool key Right
  settle "the keys Right"
  xdotool key --clearmodifiers ctrl+s
  settle "the keys ctrl+s"
  due="$(sqlite3 "$db" "SELECT Faellig FROM Docs WHERE ID = 1")"
  echo "due: $due"
  is_today %d.%m.%Y "${due//[\/-]/.}" || fail "expected today as the due date, got '$due'"
  total="$(sqlite3 "$db" "SELECT totale FROM Docs WHERE ID = 1")"
  [[ "$total" =~ ^64[.,]66$ ]] || fail "expected the total 64.66, got '$total'"

  quit_with_ctrl_q
  exit 0
fi

need_tools xdotool sqlite3 xvfb-run
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "an invoice opened from the record list, a row cell and the due date edited and saved with real keys and clicks under Xvfb"
