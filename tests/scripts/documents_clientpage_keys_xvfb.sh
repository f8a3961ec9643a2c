#!/usr/bin/env bash
# The client page ("Kunden - Personen") in the real program under a real X
# server (Xvfb, no window manager), driven with real clicks and keys
# (xdotool): Tab and Shift+Tab walk through the client's code field in both
# directions (no keyboard trap), and the menu bar's "Bearbeiten" menu acts on
# the text field that has the cursor: "Alles auswählen", "Kopieren" and
# "Einfügen" chosen from the menu select, copy (read back with xclip) and
# paste. Ctrl+Q then asks "Änderungen speichern?" about the changed page, and
# "Nein" ends the program with status 0, the client stored as before.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

# "Bearbeiten" is the second menu: the first opened with a click, Right
# reaches it; Up from its top goes to its last enabled item ("Alles
# auswählen"), each further Up one enabled item higher ("Löschen",
# "Einfügen", "Kopieren", "Ausschneiden"). $1: how many Ups.
edit_menu() {
  xdotool mousemove --window "$main" 20 8 click 1
  settle "the click of line 20"
  xdotool key Right
  settle "the keys Right"
  for _ in $(seq 1 "$1"); do xdotool key Up; done
  xdotool key Return
  settle "the keys Return"
}

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar
  show_first_client
  # Fields of the client page, as the view's form places them.
  CODE="$((235 + 608 + 37)) $((menubar + 139 + 11))"
  NAME="$((235 + 377 + 150)) $((menubar + 211 + 11))"
  ADDRESS="$((235 + 377 + 150)) $((menubar + 237 + 11))"
  [ "$(field_text "$main" $NAME)" = "Anna Berger" ] || fail "the client was not shown: name '$(field_text "$main" $NAME)'"

  # Tab from the code field goes on to the name, which takes what is typed.
  click_in "$main" $CODE
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "AB7"
  xdotool key Tab
  settle "the keys Tab"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "Berta Huber"
  settle "the typing of line 51"
  code="$(field_text "$main" $CODE)"
  name="$(field_text "$main" $NAME)"
  echo "after Tab: code '$code', name '$name'"
  [ "$code" = "AB7" ] || fail "Tab stayed in the code field: it holds '$code'"
  [ "$name" = "Berta Huber" ] || fail "Tab did not reach the name field: it holds '$name'"
  # Shift+Tab from the name comes back into the code field, and a second
  # one leaves it for the salutation.
  click_in "$main" $NAME
  xdotool key shift+Tab
  settle "the keys shift+Tab"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "CD8"
  xdotool key shift+Tab
  settle "the keys shift+Tab"
  xdotool type --delay 30 "zz"
  settle "the typing of line 67"
  code="$(field_text "$main" $CODE)"
  echo "after Shift+Tab: code '$code'"
  [ "$code" = "CD8" ] || fail "Shift+Tab did not walk through the code field: it holds '$code'"

  # The edit menu with the cursor in the name field: select all, copy.
  click_in "$main" $NAME
  printf 'nothing' | xclip -selection clipboard -i >/dev/null 2>&1
  edit_menu 1   # "Alles auswählen"
  edit_menu 4   # "Kopieren"
  got="$(xclip -selection clipboard -o 2>/dev/null || true)"
  echo "copied from the menu: '$got'"
  [ "$got" = "Berta Huber" ] || fail "the Bearbeiten menu did not select and copy the name field: '$got'"
  # ... and paste into the address field, over its whole text.
  click_in "$main" $ADDRESS
  edit_menu 1   # "Alles auswählen"
  edit_menu 3   # "Einfügen"
  address="$(field_text "$main" $ADDRESS)"
  echo "address after the menu's paste: '$address'"
  [ "$address" = "Berta Huber" ] || fail "the Bearbeiten menu did not paste into the address field: '$address'"

  # The page was changed: Ctrl+Q asks "Änderungen speichern?" first, and
  # "Nein" (Tab from "Ja", then space) ends the program without storing.
  press_in "$main" Escape
  xdotool key --clearmodifiers ctrl+q
  question=""
  for _ in $(rounds 0.1); do question="$(find_window 'nderungen speichern')" && [ -n "$question" ] && break; sleep 0.1; done
  [ -n "$question" ] || fail "Ctrl+Q after the changes did not ask 'Änderungen speichern?'"
  press_in "$question" Tab space
  for _ in $(rounds 0.1); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Nein did not end the program after the client page"
  rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "the program ended with status $rc"
  exit 0
fi

need_tools xdotool xclip xvfb-run xwininfo sqlite3
use_temporary_home
under_xvfb "$ZOV" --first-start
sqlite3 "$HOME/ZOV/ZOVDB.rsd" "INSERT INTO Clients (ID, Name, Adresse, Code) VALUES (1, 'Anna Berger', 'Hauptstraße 1', 'AB')" \
  || { echo "the client could not be put in"; exit 1; }
under_xvfb "$ZOV" --inside-x
[ "$(sqlite3 "$HOME/ZOV/ZOVDB.rsd" "SELECT Name || '|' || Code FROM Clients WHERE ID = 1")" = "Anna Berger|AB" ] \
  || { echo "Nein at Ctrl+Q stored the changes"; exit 1; }
echo "the client page walked with Tab and Shift+Tab through its code field, and its fields edited from the Bearbeiten menu, under Xvfb"
