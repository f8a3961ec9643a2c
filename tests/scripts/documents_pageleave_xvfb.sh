#!/usr/bin/env bash
# A changed client page left in the real program under a real X server
# (Xvfb, no window manager), with real clicks and keys (xdotool), from a
# fresh database: the second address line of the first client is changed,
# then another client is clicked - "Änderungen speichern?" comes, Escape
# (Abbrechen) stays on the page with the text typed and stores nothing; the
# section "Alle" clicked asks again and Return (Ja) stores the change; a
# further change asks at Ctrl+Q, Escape keeps the program running, and at
# the next Ctrl+Q Tab and space ("Nein") end it without storing. An
# unchanged page is left without a question. The database is read with the
# sqlite3 shell.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

QUESTION='nderungen speichern'   # the question's title, "Änderungen speichern?"

# Waits up to 30 s until the field at $1 shows $2; $3 names what was awaited.
wait_field() {
  local got=""
  for _ in $(rounds 0.5); do
    got="$(field_text "$main" $1)"
    [ "$got" = "$2" ] && return 0
    sleep 0.5
  done
  fail "waited for $3: the field shows '$got', not '$2'"
}

# The first client's second address line as stored.
stored() { sqlite3 "$db" "SELECT Adresse2 FROM Clients WHERE ID = 1"; }

# Waits up to 30 s until it is $1; $2 names what was awaited.
wait_stored() {
  local got=""
  for _ in $(rounds 0.1); do
    got="$(stored)"
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  fail "waited for $2: stored '$got', not '$1'"
}

# The question must come within 30 s ($1 names what should ask it).
wait_question() {
  local id=""
  for _ in $(rounds 0.1); do
    id="$(find_window "$QUESTION")"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "$1 did not ask 'Änderungen speichern?'"
}
wait_question_gone() {
  for _ in $(rounds 0.1); do
    [ -z "$(find_window "$QUESTION")" ] && return 0
    sleep 0.1
  done
  fail "the question 'Änderungen speichern?' stayed after $1"
}

# The address field typed over with $1.
type_address() {
  click_in "$main" $ADDRESS2
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 40 "$1"
}

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  db="$HOME/ZOV/ZOVDB.rsd"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar
  # Fields of the client page and rows of the lists, as the forms place them.
  NAME="$((235 + 377 + 150)) $((menubar + 211 + 11))"
  ADDRESS2="$((235 + 377 + 150)) $((menubar + 263 + 11))"
  SECOND_CLIENT="$((235 + 100)) $((menubar + 40 + 60 + 20))"
  ALL_SECTION="100 $((menubar + 40 + 25 * 1 + 12))"

  show_first_client
  wait_field "$NAME" "Anna Berger" "the first client shown"
  wait_field "$ADDRESS2" "2. Stock" "her second address line"
  # Unchanged: another client is shown without a question.
  click_in "$main" $SECOND_CLIENT
  wait_field "$NAME" "Bruno Moser" "the second client shown without a question"
  [ -z "$(find_window "$QUESTION")" ] || fail "an unchanged page asked 'Änderungen speichern?'"

  # Changed, another client clicked: Abbrechen stays with the text typed.
  show_first_client
  wait_field "$NAME" "Anna Berger" "the first client shown again"
  type_address "3. Stock"
  click_in "$main" $SECOND_CLIENT
  question="$(wait_question "another client clicked after a change")"
  press_in "$question" Escape
  wait_question_gone "Escape"
  wait_field "$NAME" "Anna Berger" "the page kept after Abbrechen"
  wait_field "$ADDRESS2" "3. Stock" "the text typed kept after Abbrechen"
  [ "$(stored)" = "2. Stock" ] || fail "Abbrechen stored the change: '$(stored)'"

  # Another section: Ja (Return) stores the change as Save does.
  click_in "$main" $ALL_SECTION
  question="$(wait_question "the section 'Alle' clicked after a change")"
  press_in "$question" Return
  wait_question_gone "Return"
  wait_stored "3. Stock" "Ja to store the change"

  # A change, then Ctrl+Q: Abbrechen keeps the program, Nein quits without it.
  show_first_client
  wait_field "$ADDRESS2" "3. Stock" "the stored change shown"
  type_address "4. Stock"
  press_in "$main" ctrl+q
  question="$(wait_question "Ctrl+Q after a change")"
  press_in "$question" Escape
  wait_question_gone "Escape at Ctrl+Q"
  kill -0 "$pid" 2>/dev/null || fail "Abbrechen at Ctrl+Q ended the program"
  wait_field "$ADDRESS2" "4. Stock" "the text typed kept after Abbrechen at Ctrl+Q"
  press_in "$main" ctrl+q
  question="$(wait_question "Ctrl+Q again")"
  press_in "$question" Tab space   # from "Ja" to "Nein"
  for _ in $(rounds 0.1); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Nein at Ctrl+Q did not end the program"
  rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "the program ended with status $rc"
  [ "$(stored)" = "3. Stock" ] || fail "Nein stored the change: '$(stored)'"
  exit 0
fi

need_tools xdotool xclip xvfb-run xwininfo sqlite3
use_temporary_home
under_xvfb "$ZOV" --first-start
sqlite3 "$HOME/ZOV/ZOVDB.rsd" "INSERT INTO Clients (ID, Name, Adresse, Adresse2) VALUES
    (1, 'Anna Berger', 'Hauptstraße 1', '2. Stock'), (2, 'Bruno Moser', 'Gasse 2', '')" \
  || { echo "the clients could not be put in"; exit 1; }
under_xvfb "$ZOV" --inside-x
echo "a changed client page asked 'Änderungen speichern?' when another client, another section and Ctrl+Q left it: Abbrechen stayed, Ja stored, Nein quit without storing, under Xvfb"
