#!/usr/bin/env bash
# The charts page in the real program under a real X server (Xvfb, no window
# manager), driven with real clicks and keys (xdotool): after a first start
# that creates the database, a client, an article and a year of invoices with
# rows of that article are put in with the sqlite3 shell. On the next start
# the sections "Kunden Grafiken" and "Artikel Grafiken" are chosen in the
# section list, the record in the record list, the document type and year in
# their popups, and a chart kind in the "Berichtart" popup (with this month in
# "Monat" for the daily totals); a screenshot of the chart's window (xwd) must
# show the columns in their theme's colours: the monthly totals in the
# default theme's row colours, the daily totals of the month in the blue
# theme's column colour (an empty chart shows neither). Positions are the
# window's own. DEBUG_SHOTS=<folder> keeps the screenshots there.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

# How many pixels of window $1 lie, channel by channel, between the colours
# $2 and $3 (hex RRGGBB, either order) with a slack of 10.
count_colour() {
  xwd -silent -id "$1" | python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
h = struct.unpack(">25I", data[:100])
size, depth, width, height, order, bpp, line = h[0], h[3], h[4], h[5], h[7], h[11], h[12]
masks, ncolors = h[14:17], h[19]
start = size + 12 * ncolors
if bpp not in (24, 32):
    sys.exit("unexpected xwd pixel size %d" % bpp)
step = bpp // 8
endian = "little" if order == 0 else "big"
def shift(m):
    return (m & -m).bit_length() - 1
shifts = [shift(m) for m in masks]
a, b = int(sys.argv[1], 16), int(sys.argv[2], 16)
lo = [min((a >> s) & 255, (b >> s) & 255) - 10 for s in (16, 8, 0)]
hi = [max((a >> s) & 255, (b >> s) & 255) + 10 for s in (16, 8, 0)]
n = 0
for y in range(height):
    at = start + y * line
    for x in range(width):
        p = int.from_bytes(data[at + x * step:at + x * step + step], endian)
        r, g, bl = ((p & m) >> s for m, s in zip(masks, shifts))
        if lo[0] <= r <= hi[0] and lo[1] <= g <= hi[1] and lo[2] <= bl <= hi[2]:
            n += 1
print(n)
' "$2" "$3"
}

# The centre of row $1 (0-based) of the section list, in the main window:
# the list starts 40 points below the content's top, rows are 25 high.
section_y() {
  echo $((menubar + 40 + 25 * $1 + 12))
}

# The section in row $1, its first record, and the chart kind $2 places down
# the "Berichtart" popup (0: the one it shows); waits for the chart.
show_chart() {
  click_in "$main" 100 "$(section_y "$1")"
  settle "the click of line 60"
  click_in "$main" 260 75
  settle "the click of line 62"
  # The document type (pTyp, 204 x 20 at (360, 140)) and the year (pJahr,
  # 102 x 20 at (614, 140)), each opened and its first entry taken: the
  # only type and year of the documents.
  click_in "$main" $((235 + 360 + 50)) $((menubar + 140 + 10))
  settle "the click of line 67"
  xdotool key --clearmodifiers Home Return
  settle "the keys Home Return"
  click_in "$main" $((235 + 614 + 50)) $((menubar + 140 + 10))
  settle "the click of line 71"
  xdotool key --clearmodifiers Home Return
  settle "the keys Home Return"
  if [ "$2" -gt 0 ]; then
    # pArt: 501 x 20 at (360, 186) of the content.
    click_in "$main" $((235 + 360 + 100)) $((menubar + 186 + 10))
    settle "the click of line 77"
    for _ in $(seq 1 "$2"); do xdotool key --clearmodifiers Down; sleep 0.1; done
    xdotool key --clearmodifiers Return
    settle "the keys Return"
  fi
  if [ "$2" -eq 1 ]; then
    # The daily totals' month: cMonat, 85 x 20 at (776, 140), this month.
    click_in "$main" $((235 + 776 + 40)) $((menubar + 140 + 10))
    settle "the click of line 85"
    xdotool key --clearmodifiers Home
    for _ in $(seq 2 "$(script_date %-m)"); do xdotool key --clearmodifiers Down; sleep 0.05; done
    xdotool key --clearmodifiers Return
    settle "the keys Return"
  fi
  kill -0 "$pid" 2>/dev/null || fail "the program ended while the chart was drawn"
}

# The chart canvas's own X window: 830 x 385 at +97+198 in the panel.
chart_window() {
  tree | awk '$3 ~ /^[0-9]+x[0-9]+\+97\+198$/ { print $1 }' | while read -r id; do
    if viewable "$id"; then echo "$id"; break; fi
  done
}

# The colours $2 .. $3 must cover more than $4 pixels of the chart (the
# legend's markers alone cover fewer); $1 says which chart.
expect_colour() {
  local n chart
  chart="$(chart_window)"
  [ -n "$chart" ] || fail "$1: no chart shown"
  n="$(count_colour "$chart" "$2" "$3")"
  [ -n "${DEBUG_SHOTS:-}" ] && xwd -silent -id "$chart" > "$DEBUG_SHOTS/${1// /_}_$2.xwd"
  [ -n "${DEBUG_SHOTS:-}" ] && xwd -silent -id "$main" > "$DEBUG_SHOTS/main_${1// /_}_$2.xwd"
  echo "$1: $n pixels of #$2 .. #$3"
  [ "$n" -gt "$4" ] || fail "$1: the columns' colours #$2 .. #$3 cover only $n pixels"
}

if [ "${2:-}" = "--inside-x" ]; then
  first_start_and_quit
  year="$(script_date %Y)"; month="$(script_date %m)"
  # One invoice per month of this year, and in this month one per day of
  # the first twelve, each with one row of the article.
  sql="INSERT INTO Clients (ID, Name, Adresse) VALUES (1, 'Anna Berger', 'Hauptstr. 1');
       INSERT INTO Artikel (ID, Artikel, Preis, Preismit, Mwst, Lager, NoLager) VALUES (1, 'Schraube', '10', '12.20', '22', '', 0);"
  id=0
  add_invoice() {   # day month total
    id=$((id + 1))
    sql+="INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Doctyp, jahr, monat, Bezahlt, Faellig, Totale)
            VALUES ($id, '$id', '1', 'Anna Berger', '$1.$2.$year', 'Rechnung', '$year', '$2', 0, '', '$3');
          INSERT INTO Docentries (ID, RefID, KundeID, ArtikelID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl)
            VALUES ($id, '$id', '1', '1', 'Schraube', '1', '$3', '22', '$3', '$3');"
  }
  for m in 01 02 03 04 05 06 07 08 09 10 11 12; do add_invoice 15 "$m" $((500 + 100 * 10#$m)); done
  for d in 01 02 03 04 05 06 07 08 09 10 11 12; do add_invoice "$d" "$month" $((300 + 50 * 10#$d)); done
  sqlite3 "$db" "$sql" || fail "the invoices could not be put in"

  # One native X window per control, so the menu bar is found in the tree.
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar
  # Without the express section, "Kunden Grafiken" is row 14 and "Artikel
  # Grafiken" row 15 of the section list.
  show_chart 14 0
  # The default theme: February's and May's columns.
  expect_colour "client, monthly totals" FADB7B A58111 400
  expect_colour "client, monthly totals" FFC199 A55C2D 400
  show_chart 14 1
  # The blue theme, the daily totals of this month.
  expect_colour "client, daily totals" 4C93CB 10578F 2000
  show_chart 15 0
  expect_colour "article, monthly totals" FADB7B A58111 400
  show_chart 15 1
  expect_colour "article, daily totals" 4C93CB 10578F 2000
  xdotool mousemove --window "$main" 20 40
  quit_with_ctrl_q "after the charts"
  exit 0
fi

need_tools xdotool sqlite3 xvfb-run xwd xwininfo python3
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "the client and article charts shown with real clicks and their columns found in the theme colours under Xvfb"
