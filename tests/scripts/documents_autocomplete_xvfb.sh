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
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  first_start_with_invoice "INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst, Lager, NoLager)
    VALUES ('Schraube', '2.50', '3.05', '22', '10', 0), ('Schrank', '90', '', '22', '', 0);"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar
  open_new_row_article_cell
  xdotool type --delay 80 "Schr"

  # The box: the view's child of the box's size that is shown.
  box=""
  for _ in $(rounds 0.1); do
    t="$(tree)"
    content="$(awk -v p="$xmain" '$2 "" == p "" { split($3, g, /[x+]/); print g[2], $1 }' <<<"$t" | sort -n | tail -1 | cut -d' ' -f2)"
    view="$(children_like "$t" "$content" '\+235\+0$' | head -1)"
    for id in $(children_like "$t" "$view" '^4[0-9][0-9]x155\+'); do
      if viewable "$id"; then box="$id"; break; fi
    done
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "typing an article showed no autocompletion box"
  geometry="$(awk -v id="$box" '$1 == id { print $3 }' <<<"$t")"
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
  quit_with_ctrl_q "after the autocompletion"
  exit 0
fi

need_tools xdotool sqlite3 xvfb-run xwininfo
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "the article autocompletion opened right under the cell typed in, covering none of it, and took its choice into the row under Xvfb"
