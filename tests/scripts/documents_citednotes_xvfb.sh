#!/usr/bin/env bash
# A collective invoice's rows in the document editor, in the real program
# under a real X server (Xvfb, no window manager), with real clicks and keys
# (xdotool), on a fresh database under de_DE.UTF-8 that holds the client
# "Anna Berger" and her two delivery notes of today (numbered 1 and 2,
# record IDs 3 and 4), put in with the sqlite3 shell, and the preference
# "Sammelrechnung" (the rows list with the notes' number and date). On the
# page "--> Rechnung" "Erzeuge Rechnung für ausgewählten Kunden" makes the
# invoice; its rows keep the notes' IDs (`DDT` 3, 3, 4). Opened in the
# editor ("Rechnung", its row), the column "L. Nr." shows the notes' own
# numbers 1 and 2 and "L. Datum" their date (read by clicking the cell and
# copying its text: Ctrl+A, Ctrl+C, xclip). The first row, its quantity
# changed to 5, and the second, unchanged, are committed with Return through
# their cells: `DDT` and `DDTDatum` stay as they were (read with the sqlite3
# shell), the changed quantity is stored, and the list shows the numbers
# still, also once the invoice is opened again after a restart.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

q() { sqlite3 "$db" "$1"; }
cited() { q "SELECT group_concat(DDT || '|' || DDTDatum, ' ') FROM Docentries WHERE RefID = '$invoice' ORDER BY ID"; }

# The rows list (246, 255 in the view, the view 235 right of the section
# list's left in the main window's content): the x of column $1 (an x in
# the list), the y of row $1.
cell_x() { echo $((235 + 246 + $1)); }
cell_y() { echo $((menubar + 255 + 22 + 18 * $1 + 8)); }
LNR=27      # "L. Nr.", the first shown column (55 wide)
LDATUM=95   # "L. Datum" (80 wide)

# The text of the cell being edited: selected and copied (the clipboard
# holds a stand-in first); waits up to 60 s for it to read $1, $2 names the
# cell.
wait_cell_text() {
  local got=""
  for _ in $(rounds 0.3); do
    printf 'nothing' | xclip -selection clipboard -i >/dev/null 2>&1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    settle "the keys ctrl+a ctrl+c"
    got="$(xclip -selection clipboard -o 2>/dev/null || true)"
    [ "$got" = "$1" ] && return 0
    sleep 0.3
  done
  fail "$2 shows '$got', not '$1'"
}
# The row of "Rechnung" in the section list as the program fills it at its
# start: "Dokumente", "Alle", the types of the numbering table `Nr` in its
# order, then the standard types it lacks.
invoice_section() {
  local row=2 type
  while IFS= read -r type; do
    [ "$type" = Rechnung ] && { echo "$row"; return; }
    row=$((row + 1))
  done < <(q "SELECT DISTINCT trim(Doc) FROM Nr WHERE trim(Doc) <> ''"
           for type in Lieferschein Rechnung FatturaPA Angebot Auftrag; do
             [ "$(q "SELECT count(*) FROM Nr WHERE trim(Doc) = '$type'")" = 0 ] && echo "$type"
           done)
}
# The invoice opened: "Rechnung" in the section list (its row read before
# the program started: $section), then its row in the record list; waits up
# to 60 s for its first row's "L. Nr." to open on a click and show $1.
open_invoice() {
  click_in "$main" 100 $((menubar + 40 + 25 * section + 12))
  click_in "$main" 260 $((menubar + 51))
  local got=""
  for _ in $(rounds 0.5); do
    click_in "$main" "$(cell_x $LNR)" "$(cell_y 0)"
    printf 'nothing' | xclip -selection clipboard -i >/dev/null 2>&1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    settle "the keys ctrl+a ctrl+c"
    got="$(xclip -selection clipboard -o 2>/dev/null || true)"
    [ "$got" = "$1" ] && return 0
    sleep 0.5
  done
  fail "the invoice's first row shows '$got' under 'L. Nr.', not the note's number $1"
}

if [ "${2:-}" = "--inside-x" ]; then
  first_start_and_quit
  prefs="$XDG_CONFIG_HOME/zov/it.zov.ZOV.plist"
  [ -f "$prefs" ] || fail "no preferences written by the first start"
  if grep -q '<key>Sammelrechnung</key>' "$prefs"; then
    perl -0pi -e 's{(<key>Sammelrechnung</key>\s*)<(true|false)\s*/>}{$1<true/>}' "$prefs"
  else
    perl -0pi -e 's{<dict>}{<dict>\n\t<key>Sammelrechnung</key>\n\t<true/>}' "$prefs"
  fi
  grep -Pzo '<key>Sammelrechnung</key>\s*<true/>' "$prefs" >/dev/null || fail "the preference Sammelrechnung was not set"
  today="$(script_date %d.%m.%Y)"
  q "$(anna_bergers_delivery_notes_sql)" || fail "the delivery notes could not be put in"
  export QT_USE_NATIVE_WINDOWS=1
  section="$(invoice_section)"
  start_program_and_find_menu_bar

  # "--> Rechnung" (row 9 of the section list), the client, the button.
  click_in "$main" 100 $((menubar + 40 + 25 * 9 + 12))
  create="$(wait_panel_child '^343x29\+[0-9]+\+213$')" || fail "the section '--> Rechnung' showed no page"
  click_in "$main" $((235 + 100)) $((menubar + 40 + 30))
  wait_notes_selection '[ "$n" -gt 2000 ]' "the client's two notes listed and chosen"
  xdotool mousemove --window "$create" 100 15 click 1
  wait_query "SELECT count(*) FROM Docentries WHERE RefID = (SELECT ID FROM Docs WHERE Doctyp = 'Rechnung')" 3
  invoice="$(q "SELECT ID FROM Docs WHERE Doctyp = 'Rechnung'")"
  before="$(cited)"
  echo "stored: $before"
  [ "$before" = "3|$today 3|$today 4|$today" ] || fail "the invoice's rows do not keep the notes' IDs: '$before'"

  open_invoice 1
  click_in "$main" "$(cell_x $LDATUM)" "$(cell_y 0)"
  wait_cell_text "$today" "the first row's 'L. Datum'"
  click_in "$main" "$(cell_x $LNR)" "$(cell_y 2)"
  wait_cell_text 2 "the third row's 'L. Nr.'"

  # The first row's quantity (Right from "L. Datum" over "Artikel")
  # changed, then Return through its cells to the commit (quantity, price,
  # discount, rate).
  click_in "$main" "$(cell_x $LDATUM)" "$(cell_y 0)"
  xdotool key Right
  wait_cell_text "Olivenöl" "the first row's 'Artikel'"
  xdotool key Right
  wait_cell_text "4,00" "the first row's 'Menge'"
  xdotool type --delay 30 "5"
  xdotool key Return Return Return Return
  wait_query "SELECT Menge FROM Docentries WHERE RefID = '$invoice' ORDER BY ID LIMIT 1" "5,00"
  # The commit went on to the second row's "L. Nr.": Return through it.
  wait_cell_text 1 "the second row's 'L. Nr.' (opened after the first row's commit)"
  xdotool key Return Return Return Return Return Return Return
  wait_cell_text 2 "the third row's 'L. Nr.' (opened after the second row's commit)"
  after="$(cited)"
  [ "$after" = "$before" ] || fail "committing the rows wrote what the list shows into DDT: '$before' -> '$after'"
  click_in "$main" "$(cell_x $LNR)" "$(cell_y 0)"
  wait_cell_text 1 "the first row's 'L. Nr.' after its commit"
  xdotool key Escape
  quit_with_ctrl_q "after the rows were committed"

  # Opened again after a restart.
  section="$(invoice_section)"
  start_program_and_find_menu_bar
  open_invoice 1
  xdotool key Escape
  quit_with_ctrl_q "after the invoice was opened again"
  [ "$(cited)" = "$before" ] || fail "opening the invoice again changed DDT: '$(cited)'"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd xclip sqlite3 python3 perl
use_temporary_home
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --inside-x
echo "a collective invoice made from two delivery notes shows in the editor the notes' numbers and date, and its rows committed with Return, one changed, keep the notes' IDs in DDT, with real clicks and keys under Xvfb"
