#!/usr/bin/env bash
# The central view's pages in the real program under a real X server (Xvfb,
# no window manager), driven with real clicks and keys (xdotool): a click on
# each section of the section list shows that section's page of the view
# panel and no other; then Tab and Shift+Tab walk page 1 (the document
# editor): left out while the page is disabled, and, in edit mode ("Ansicht" >
# "Bearbeitungsmodus", with a document chosen), through the rows list and the
# paid box and out of the view. Where a walk lands is read back by typing into the one text field it
# can reach and copying (xclip).
#
# Which page shows is read from the X window tree: the program runs with one
# native X window per control (QT_USE_NATIVE_WINDOWS), a control shows when
# its window is viewable, and a control is known by its place and size in
# its parent. The program mode 9972 (preference "Zovart") adds the express
# section, so every page of the panel is reached.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

# One control of each page of the panel, by its geometry in the panel's
# window: the page's controls anchored left and top keep their place (and,
# when not stretched, their size) whatever the window's size.
declare -A PROBE=(
  [1]='x120\+0\+36$'              # Invoiceheader, the document header
  [2]='\+18\+28$'                 # cntReports, the report preview
  [3]='^306x22\+138\+139$'        # txtName, the client's name
  [4]='^342x22\+137\+119$'        # txtArtikel, the article's name
  [5]='\+25\+23$'                 # cKalender, the month calendar
  [6]='x94\+22\+56$'              # GroupBox5, the express client choice
  [7]='^80x20\+20\+71$'           # cboMonat, the delivery notes' month
  [8]='^501x20\+121\+114$'        # pArt, the chart kind
  [9]='x46\+0\+0$'                # tagesMenu, the tables page's bar
)

# The pages of the panel whose probe control is viewable now, e.g. " 3".
shown_pages() {
  local t panel page id shown=""
  t="$(tree)"
  panel="$(view_panel "$t")"
  [ -n "$panel" ] || { echo "no panel"; return; }
  for page in 1 2 3 4 5 6 7 8 9; do
    for id in $(children_like "$t" "$panel" "${PROBE[$page]}"); do
      if viewable "$id"; then shown="$shown $page"; break; fi
    done
  done
  echo "$shown"
}

# The centre of row $1 (0-based) of the section list, in the main window:
# the list starts 40 points below the content's top, rows are 25 high.
section_y() {
  echo $((menubar + 40 + 25 * $1 + 12))
}

# Text typed where the focus is, selected and copied; the clipboard holds a
# stand-in first, so a key that reached no text field leaves it.
type_and_copy() {
  printf 'nothing' | xclip -selection clipboard -i >/dev/null 2>&1
  xdotool type --delay 30 "$1"
  xdotool key --clearmodifiers ctrl+a ctrl+c
  settle "the keys ctrl+a ctrl+c"
  xclip -selection clipboard -o 2>/dev/null || true
}

# Presses $2 (Tab or shift+Tab) 1, 2, ... times after a click at $1 ("x y"
# in the main window) and types a mark each time; prints the first count whose
# mark reached the text field, "none" when none up to 6 did.
steps_to_text() {
  local k got
  for k in 1 2 3 4 5 6; do
    click_in "$main" $1
    xdotool key --clearmodifiers $(for _ in $(seq 1 "$k"); do printf '%s ' "$2"; done)
    settle "line 73"
    got="$(type_and_copy "mark$k")"
    if [[ "$got" == *"mark$k"* ]]; then echo "$k"; return; fi
  done
  echo none
}

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar
  # Points in the main window: the view's record list (left) and page 1's
  # rows list, as the forms place them.
  RECORDS="$((235 + 100)) $((menubar + 40 + 150))"
  RECORD_ROW="$((235 + 100)) $((menubar + 40 + 20))"   # the one document's row
  ROWS="$((235 + 246 + 200)) $((menubar + 255 + 100))"

  # The sections' rows in program mode 9972 with a new database, and the
  # page each shows.
  rows=("#Dokumente" "Alle" "Lieferschein" "Rechnung" "FatturaPA" "Angebot" "Auftrag" "#Erweitert" "Tabellen"
        "Expresslieferschein" "--> Rechnung" "#Stammdaten" "Kunden - Personen" "Artikel und Leistungen" "#Übersicht"
        "Kunden Grafiken" "Artikel Grafiken" "Bericht" "#Fälligkeiten - Kalender" "Fälligkeiten" "Kalender")
  declare -A PAGE_OF=(
    ["Tabellen"]=9 ["Expresslieferschein"]=6 ["--> Rechnung"]=7 ["Kunden - Personen"]=3
    ["Artikel und Leistungen"]=4 ["Kunden Grafiken"]=8 ["Artikel Grafiken"]=8 ["Bericht"]=2
    ["Kalender"]=5 ["Fälligkeiten"]=1 ["Rechnung"]=1 ["Alle"]=1
  )
  [ "$(shown_pages)" = " 1" ] || fail "the view did not start on the document editor: pages$(shown_pages)"
  reached=""
  for section in "Tabellen" "Expresslieferschein" "--> Rechnung" "Kunden - Personen" "Artikel und Leistungen" \
                 "Kunden Grafiken" "Bericht" "Artikel Grafiken" "Kalender" "Fälligkeiten" "Rechnung" "Alle"; do
    row=-1
    for i in "${!rows[@]}"; do [ "${rows[$i]}" = "$section" ] && row=$i; done
    click_in "$main" 100 "$(section_y "$row")"
    want=" ${PAGE_OF[$section]}"
    got=""
    for _ in $(rounds 0.2); do
      got="$(shown_pages)"
      [ "$got" = "$want" ] && break
      sleep 0.2
    done
    echo "$section: page$got"
    [ "$got" = "$want" ] || fail "the section '$section' showed the pages '$got', not page$want"
    reached="$reached$got"
  done
  for page in 1 2 3 4 5 6 7 8 9; do
    grep -qw "$page" <<<"$reached" || fail "page $page was never reached"
  done

  # Page 1 with real Tabs. The window's one text field the walk can show
  # (the main window's EditField1) tells where the focus is: after k presses
  # from a clicked control, typing lands in it for one k only. With "Alle"
  # chosen the page is shown but disabled, so from the record list Shift+Tab
  # passes the section list only.
  [ "$(steps_to_text "$RECORDS" shift+Tab)" = 2 ] || fail "the disabled page 1 was not left out of the walk"
  [ "$(steps_to_text "$RECORDS" Tab)" = 1 ] || fail "Tab from the record list did not reach the next field"
  # Edit mode through the menu bar: the first menu opened with a click, Right
  # twice reaches "Ansicht", Down its second item "Bearbeitungsmodus".
  xdotool mousemove --window "$main" 20 8 click 1
  settle "the click of line 136"
  xdotool key Right Right Down Return
  settle "the keys Right Right Down Return"
  # The editor takes input once a document is shown: its row is chosen.
  click_in "$main" $RECORD_ROW
  settle "the click of line 141"
  # Now the walk passes the page's two controls: the view's record list
  # (tab 4) comes before the view panel (tab 6), whose page 1 gives the rows
  # list, then the paid box (on the first page of the bottom pager); after the
  # view (tab 3 in the window) come the window's text field (4) and the
  # section list (7).
  [ "$(steps_to_text "$ROWS" Tab)" = 2 ] || fail "Tab from the rows list did not pass the paid box and leave the view"
  [ "$(steps_to_text "$ROWS" shift+Tab)" = 3 ] || fail "Shift+Tab from the rows list did not go back past the record and section lists"
  [ "$(steps_to_text "$RECORD_ROW" Tab)" = 3 ] || fail "Tab from the record list did not walk page 1"

  quit_with_ctrl_q
  exit 0
fi

need_tools xdotool xclip xvfb-run xwininfo perl sqlite3
use_temporary_home
under_xvfb "$ZOV" --first-start
set_program_mode 9972
# One document of this month with one row, so that page 1 can show a record
# whose rows list takes input.
sqlite3 "$HOME/ZOV/ZOVDB.rsd" "INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Doctyp, jahr, monat, Bezahlt)
  VALUES (1, '1', '1', 'Anna Berger', '$(script_date %d.%m.%Y)', 'Rechnung', '$(script_date %Y)', '$(script_date %m)', 0);
  INSERT INTO Docentries (RefID, KundeID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl)
  VALUES ('1', '1', 'Muttern', '3', '1', '22', '3', '3.66')" \
  || { echo "the document could not be put in"; exit 1; }
under_xvfb "$ZOV" --inside-x
echo "every page of the central view reached from the section list and page 1 walked with Tab under Xvfb"
