#!/usr/bin/env bash
# The article autocompletion of the rows list in the real program under a
# real X server (Xvfb, no window manager), with real clicks and keys
# (xdotool), from a fresh database: an invoice with one row and two articles
# are put in with the sqlite3 shell; the invoice is opened from the record
# list, Down below its last row adds a row, Left opens its article cell and
# "Schr" is typed. The autocompletion box then stands right under that cell,
# from the cell's left edge, and covers none of it (found in the X window
# tree, QT_USE_NATIVE_WINDOWS: one native window per control); the cell
# shows what was typed, and Down, Return take "Schraube" into the row.
# In the next row a double-click on "Toner schwarz" in the box chooses it as
# Return does: 2 pieces (the quantity clicked, Return through the row) bill
# its 89,50 at its 10 %, and its article keeps 89.50 and 10 (never 0,00 and
# the default rate); so does a row whose name was pasted and whose price
# cell was left empty. With the box open under the row after, a click on
# the section "Artikel und Leistungen" hides it.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  first_start_with_invoice "INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst, Lager, NoLager)
    VALUES ('Schraube', '2.50', '3.05', '22', '10', 0), ('Schrank', '90', '', '22', '', 0),
           ('Toner schwarz', '89.50', '98.45', '10', '40', 0);"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar
  open_new_row_article_cell
  xdotool type --delay 80 "Schr"

  # The box: the view's child of the box's size that is shown (its
  # geometry in `geometry`).
  shown_box() {
    local t content view id
    t="$(tree)"
    content="$(awk -v p="$xmain" '$2 "" == p "" { split($3, g, /[x+]/); print g[2], $1 }' <<<"$t" | sort -n | tail -1 | cut -d' ' -f2)"
    view="$(children_like "$t" "$content" '\+235\+0$' | head -1)"
    for id in $(children_like "$t" "$view" '^4[0-9][0-9]x155\+'); do
      if viewable "$id"; then
        box="$id"
        geometry="$(awk -v id="$box" '$1 == id { print $3 }' <<<"$t")"
        return 0
      fi
    done
    return 1
  }
  not_viewable() { ! viewable "$1"; }
  box="" geometry=""
  poll shown_box || fail "typing an article showed no autocompletion box"
  IFS='x+' read -r bw bh bx by <<<"$geometry"
  # The new row is the list's second: the list stands at 246, 255 in the
  # view (its page at 239, 72), under a heading of one row of 20 points; the
  # article column is its first shown one.
  cell_left=246 cell_top=$((255 + 20 + 20)) cell_bottom=$((255 + 20 + 40))
  echo "box at ${bx},${by} (${bw}x${bh}); the article cell from ${cell_left},${cell_top} to its bottom ${cell_bottom}"
  [ "$bx" -eq "$cell_left" ] || fail "the box does not start at the cell's left edge: x $bx, not $cell_left"
  [ "$by" -eq "$cell_bottom" ] || fail "the box does not hang right under the cell: y $by, not $cell_bottom"
  if [ $((by + bh)) -gt "$cell_top" ] && [ "$by" -lt "$cell_bottom" ]; then
    fail "the box covers the cell typed in"
  fi
  # The typed text stays in the cell and the box takes the choice.
  xdotool key Down Down Return
  row=""
  end=$((SECONDS + wait_seconds))
  while [ "$SECONDS" -lt "$end" ]; do
    row="$(sqlite3 "$db" "SELECT Artikel FROM Docentries WHERE RefID = '1' AND ID <> 1" 2>/dev/null || true)"
    [ -n "$row" ] && break
    xdotool key Return
    settle "the keys Return"
  done
  [ "$row" = "Schraube" ] || fail "the box's choice did not reach the row: '$row'"

  # The next row's article cell is open, its box lists every article:
  # Schrank, Schraube, Toner schwarz. A double-click on the third entry (the
  # option list under its heading, 15 points a row, from 2 points above the
  # box's top) chooses it.
  settle "the row was stored"
  poll shown_box || fail "the next row's article cell showed no autocompletion box"
  IFS='x+' read -r bw bh bx by <<<"$geometry"
  [ "$by" -eq $((255 + 20 + 60)) ] || fail "the box does not hang under the third row: y $by"
  xdotool mousemove --window "$box" 60 $((-2 + 15 + 2 * 15 + 7)) click --repeat 2 --delay 120 1
  settle "the double-click on the entry"
  poll not_viewable "$box" || fail "the double-click on an entry did not hide the box"
  click_in "$main" 935 345     # the third row's quantity
  xdotool type --delay 50 "2"
  xdotool key Return Return Return Return   # quantity, price, discount, the rate commits
  settle "the keys Return Return Return Return"
  toner="$(sqlite3 "$db" "SELECT Menge || '|' || Einzelpreis || '|' || Iva || '|' || Gesamt || '|' || ArtikelID
                          FROM Docentries WHERE Artikel = 'Toner schwarz'")"
  echo "the clicked article's row: $toner"
  [[ "$toner" =~ ^2[.,]00\|89[.,]50\|10\|179[.,]00\|3$ ]] ||
    fail "the entry chosen with the mouse did not bill 2 x 89,50 at 10 %: '$toner'"
  article="$(sqlite3 "$db" "SELECT Preis || '|' || Mwst || '|' || Preismit || '|' || ifnull(Bemerkung, '') || '|' || Lager
                            FROM Artikel WHERE Artikel = 'Toner schwarz'")"
  [ "$article" = "89.50|10|98.45||38" ] || fail "the article chosen with the mouse was changed: '$article'"

  # In the fourth row the name is pasted (Ctrl+V: no key typed, the
  # article not looked up), the quantity clicked and 3 typed, Return
  # through the row with the price cell left empty: the row takes the
  # article's 89,50 at 10 %, and the article keeps them.
  poll shown_box || fail "the fourth row's article cell showed no autocompletion box"
  printf 'Toner schwarz' | xclip -selection clipboard -i >/dev/null 2>&1
  xdotool key --clearmodifiers ctrl+v
  settle "the paste into the article cell"
  click_in "$main" 935 365     # the fourth row's quantity
  xdotool type --delay 50 "3"
  xdotool key Return Return Return Return
  settle "the keys Return Return Return Return"
  toner="$(sqlite3 "$db" "SELECT group_concat(Menge || '|' || Einzelpreis || '|' || Iva || '|' || Gesamt, ' ')
                          FROM Docentries WHERE Artikel = 'Toner schwarz'")"
  echo "the rows of the article: $toner"
  [[ "$toner" =~ \ 3[.,]00\|89[.,]50\|10\|268[.,]50$ ]] ||
    fail "the row committed without a price did not bill 3 x 89,50 at 10 %: '$toner'"
  article="$(sqlite3 "$db" "SELECT Preis || '|' || Mwst || '|' || Preismit || '|' || ifnull(Bemerkung, '') || '|' || Lager
                            FROM Artikel WHERE Artikel = 'Toner schwarz'")"
  [ "$article" = "89.50|10|98.45||35" ] || fail "the row committed without a price changed its article: '$article'"

  # The fifth row's article cell is open with its box; another section
  # takes the box away.
  poll shown_box || fail "the fifth row's article cell showed no autocompletion box"
  click_in "$main" 100 $((menubar + 40 + 25 * 12 + 12))   # "Artikel und Leistungen"
  poll not_viewable "$box" || fail "the box stayed over the section 'Artikel und Leistungen'"
  quit_with_ctrl_q "after the autocompletion"
  exit 0
fi

need_tools xdotool xclip sqlite3 xvfb-run xwininfo
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "the article autocompletion opened right under the cell typed in, covering none of it, and took its choice into the row under Xvfb"
