#!/usr/bin/env bash
# An article keeps the price it is stored with when a row uses it, in the
# real program under a real X server (Xvfb, no window manager) with real
# keys (xdotool): after a first start that creates the database, an invoice
# with one row and an article at 3.333 (more decimals than the rows show)
# are put in with the sqlite3 shell; on the next start a new row of the
# invoice takes the article over with Return and 7 pieces are committed with
# Return through price, discount and rate: the row bills 23.33 (7 x 3.333,
# not 7 x 3.33), the stock goes down by 7 and the article's stored prices
# are untouched. A price typed into the row afterwards is the article's new
# price. Each step is checked with the sqlite3 shell.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  first_start_with_invoice "
    INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst, Lager, NoLager, Bemerkung)
      VALUES ('Feder', '3.333', '4.066', '22', '50', 0, 'alt');"

  start_program

  open_new_row_article_cell
  xdotool type --delay 80 "Feder"
  settle "the typing of line 25"
  xdotool key Escape           # the autocompletion closed, the typed name kept
  settle "the keys Escape"
  xdotool key Return           # the article's price and rate, on to the quantity
  settle "the keys Return"
  xdotool type --delay 50 "7"
  xdotool key Return Return Return Return   # quantity, price, discount, the rate commits
  settle "the keys Return Return Return Return"
  row="$(sqlite3 "$db" "SELECT Artikel || '|' || Menge || '|' || Gesamt || '|' || ArtikelID
                        FROM Docentries WHERE RefID = '1' AND ID <> 1")"
  echo "row: $row"
  [[ "$row" =~ ^Feder\|7[.,]00\|23[.,]33\|1$ ]] || fail "expected 7 Feder billing 23.33, got '$row'"
  article="$(sqlite3 "$db" "SELECT Preis || '|' || Preismit || '|' || Mwst || '|' || Lager || '|' || Bemerkung
                            FROM Artikel WHERE Artikel = 'Feder'")"
  [ "$article" = "3.333|4.066|22|43|alt" ] || fail "the article's stored price changed: '$article'"

  # A price typed into the row is the article's new price.
  click_in "$main" 935 325     # the new row's quantity
  settle "the click of line 43"
  xdotool key Return           # on to the price
  settle "the keys Return"
  xdotool key ctrl+a
  xdotool type --delay 50 "3.5"
  xdotool key Return Return Return
  settle "the keys Return Return Return"
  article="$(sqlite3 "$db" "SELECT Preis || '|' || Preismit FROM Artikel WHERE Artikel = 'Feder'")"
  [[ "$article" =~ ^3[.,]50\|4[.,]27$ ]] || fail "the typed price did not reach the article: '$article'"
  quit_with_ctrl_q "after the rows"
  exit 0
fi

need_tools xdotool sqlite3
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "an article used in a row at its stored price 3.333 kept it and billed 23.33 for 7, a typed price replaced it, with real keys under Xvfb"
