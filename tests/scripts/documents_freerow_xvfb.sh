#!/usr/bin/env bash
# A free row (a text that is no article) typed into an invoice in the real
# program under a real X server (Xvfb, no window manager), with real clicks
# and keys (xdotool): after a first start that creates the database, an
# invoice with one row is put in with the sqlite3 shell; on the next start
# the invoice is opened, a row added below its last one, "Versandkosten"
# typed with 1 x 8,00 and Return through discount and rate: the VAT cell
# holds the default rate 22 (preference `iva` unset), so the row is stored
# and totalled at 22 % (it was 0 %). Read back with the sqlite3 shell.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  first_start_with_invoice
  start_program
  open_new_row_article_cell       # the invoice opened, a new row's article cell
  typed "Versandkosten"
  keys Return                     # no such article: on to the quantity
  typed "1"
  keys Return
  typed "8,00"
  keys Return                     # on to the discount
  keys Return                     # on to the rate, which shows the default
  keys Return                     # the rate as it is commits the row
  wait_for_sql "SELECT Artikel || '|' || Menge || '|' || Einzelpreis || '|' || Iva || '|' || Gesamt || '|' || Gesamtinkl
                FROM Docentries WHERE RefID = '1' AND ID <> 1" '^Versandkosten\|1,00\|8,00\|22\|8,00\|9,76$' \
    "the free row stored at 22 %"
  wait_for_sql "SELECT ivasatz1 || '|' || ifnull(ivasatz2, '') || '|' || totale FROM Docs WHERE ID = 1" \
    '^22\|\|13,42$' "the invoice totalled at one rate of 22 %"
  xdotool mousemove --window "$main" 20 40
  quit_with_ctrl_q "after the free row"
  exit 0
fi

need_tools xdotool sqlite3 xvfb-run
use_temporary_home
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --inside-x
echo "a free row typed into an invoice gets the default VAT rate 22 in its VAT cell and is stored and totalled at it, with real clicks and keys under Xvfb"
