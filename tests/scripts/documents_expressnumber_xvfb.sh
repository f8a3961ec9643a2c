#!/usr/bin/env bash
# The express delivery note's checks in the real program under a real X
# server (Xvfb, no window manager), with real clicks and keys (xdotool): in
# program mode 9972, with the counter of "Lieferschein" at 117, the client is
# taken over, the number typed as "5", fuel and amount typed; Return in the
# quantity field shows a message instead of saving: nothing stored, the
# counter still 117. The number typed as 118, the amount as 60 and the
# quantity as 50 (50 x 1,22 is 61): refused again with a message. Read with
# sqlite3.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

answer_message() {
  local told=""
  for _ in $(rounds 0.1); do told="$(message_box)" && break; sleep 0.1; done
  [ -n "$told" ] || fail "$1"
  [ -n "$(find_window '^Speichern - Drucken$')" ] && fail "the output window was shown: $1"
  press_in "$told" Return
  for _ in $(rounds 0.1); do message_box >/dev/null || break; sleep 0.1; done
}
# Replaces the text of the field at (x, y) of the window.
retype() {
  click_in "$main" "$1" "$2"
  keys ctrl+a
  typed "$3"
}

db="$HOME/ZOV/ZOVDB.rsd"

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  start_program
  click_in "$main" 100 $((20 + 40 + 25 * 9 + 12))   # "Expresslieferschein"
  settle "the click of line 39"
  typed "Ob"
  keys Return                  # the client taken over: focus on the vehicle
  [ "$(sqlite3 "$db" "SELECT Nummer FROM Nr WHERE Doc = 'Lieferschein'")" = "117" ] || fail "the counter is not 117"
  retype 1118 319 "5"          # "Lieferschein Nr."
  click_in "$main" 725 351     # the vehicle
  type_express_note_and_save "BZ 123 AB" Diesel 61
  answer_message "a number below the counter was not refused"
  state="$(sqlite3 "$db" "SELECT (SELECT count(*) FROM Docs) || '|' || (SELECT Nummer FROM Nr WHERE Doc = 'Lieferschein')")"
  [ "$state" = "0|117" ] || fail "the refused note changed the database: '$state'"

  retype 1118 319 "118"
  retype 725 428 "60"          # "Betrag" (typing it empties the quantity)
  retype 725 468 "50"          # the quantity typed: 50 x 1,22 is 61
  keys Return
  answer_message "amount, price and quantity that disagree were not refused"
  state="$(sqlite3 "$db" "SELECT (SELECT count(*) FROM Docs) || '|' || (SELECT Nummer FROM Nr WHERE Doc = 'Lieferschein')")"
  [ "$state" = "0|117" ] || fail "the refused note changed the database: '$state'"
  xdotool mousemove --window "$main" 20 40
  quit_with_ctrl_q "after the refused notes"
  exit 0
fi

need_tools xdotool xvfb-run sqlite3 perl
use_temporary_home
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
express_notes_database "INSERT INTO Artikel (Artikel, Preis, Mwst, Preismit, Lager, isTreibstoff)
  VALUES ('Diesel', '1,00', '22', '1,22', '100', 1);"
under_xvfb "$ZOV" --inside-x
echo "an express delivery note with a number below the counter, and one whose amount does not fit price and quantity, refused with a message, with real keys and clicks under Xvfb"
