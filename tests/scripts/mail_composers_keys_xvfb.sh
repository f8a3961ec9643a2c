#!/usr/bin/env bash
# The certified-mail windows and the client search closed as a user closes
# windows, in the real program under a real X server (Xvfb, no window
# manager), with real clicks and keys (xdotool), on a machine without a
# keyring (no session bus): both mail accounts have their server and user
# set, their passwords nowhere. On a fresh database the client "Anna
# Berger" has a certified-mail address; her invoice 5 is previewed and
# Ctrl+M ("PDF in Mail versenden") opens "PEC MAIL" without a word about
# missing server data, with Doc.pdf in "Anhang"; its button "Abbrechen"
# closes it. "Neu PEC Mail" (Ctrl+Shift+P) then starts with an empty
# "Anhang"; a line typed into its text and Escape ask "Soll das Mail
# verworfen werden?": Escape there ("Nein") keeps the composer with the
# line, and so does Return (its default is "Nein"); Escape and Alt+J ("Ja")
# close it. "Neues Mail" (Ctrl+B) starts
# empty too and closes with Escape at once (nothing typed).
# In "Kunden - Personen", "Suchen" opens the client search "Suche": a typed
# letter finds a client, Escape empties the field, a second Escape closes
# the window. "PEC Mail abrufen" (Ctrl+Shift+W) opens the certified mailbox,
# and Escape closes it; "Mails lesen" (Ctrl+L) the ordinary one, where
# Ctrl+Q ends the program and leaves no folder of its mail files in the
# temporary folder. In the second start Ctrl+Q in an untouched "Neues Mail"
# ends the program at once. In the third a line pasted (Ctrl+V) into "Neu
# PEC Mail" makes Escape ask too, and Alt+J closes it; then Ctrl+Q in "Neu
# PEC Mail" with a typed line asks "Soll das Mail verworfen werden?": Escape ("Nein") keeps
# the program, the composer and the line; Ctrl+Q again and Alt+J ("Ja") end
# it.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/printing_helpers.bash"

# A window titled $1 (pattern) opened by keys $2 in window $3, with no
# message box before it; its menu bar's height in `cbar` (content height $4).
open_without_message() {
  press_in "$3" "$2"
  opened=""
  for _ in $(rounds 0.1); do
    opened="$(find_window "$1")" || true
    [ -n "$opened" ] && break
    if told="$(message_box)"; then fail "'$2' said: $(xdotool getwindowname "$told") before opening $1"; fi
    sleep 0.1
  done
  [ -n "$opened" ] || fail "'$2' did not open $1"
  settle "'$2' opened $1"
  cbar=$(( $(xwininfo -id "$opened" | awk '/Height:/ { print $2 }') - $4 ))
}

if [ "${2:-}" = "--inside-x" ]; then
  # No session bus, and no runtime folder: the mail files go to a folder of
  # the run's own in the temporary folder.
  unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
  mkdir -p "$TMPDIR"
  first_start_with_invoice "UPDATE Docs SET totale = '3,66', gesamtbetrag = '3,00', grundbetrag1 = '3,00',
      ivasatz1 = '22' WHERE ID = 1;
    UPDATE Clients SET Mail = 'anna@example.com', PEC = 'anna@pec.example.it' WHERE ID = 1;"
  prefs="$XDG_CONFIG_HOME/zov/it.zov.ZOV.plist"
  /usr/bin/python3 - "$prefs" <<'PY' || fail "no preferences"
import plistlib, sys
d = plistlib.load(open(sys.argv[1], "rb"))
d.update({"smtpserver": "127.0.0.1", "user1": "anna", "address": "buero@example.com", "smtpport": "2525",
          "smtppec": "127.0.0.1", "userpec": "anna.pec", "adresspec": "buero@pec.example.it",
          "smtpportpec": "4650", "poppec": "127.0.0.1", "popportpec": "1"})
plistlib.dump(d, open(sys.argv[1], "wb"))
PY
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # The invoice, first row of the record list, then "Vorschau".
  show_invoice_preview
  # Ctrl+M: given again while the report is being prepared.
  open_composer_with_ctrl_m '^PEC MAIL$' 648 fault
  file="$(field_text "$composer" 300 $((cbar + 468)))"   # "Anhang"
  echo "Anhang: $file"
  [ "$(basename "$file")" = "Doc.pdf" ] || fail "the certified composer's attachment is '$file', not Doc.pdf"
  # "Abbrechen" (722, 591, 115 x 20), where the provider's note reaches too.
  click_in "$composer" 760 $((cbar + 600))
  wait_gone '^PEC MAIL$' || fail "'Abbrechen' did not close 'PEC MAIL'"

  # "Neu PEC Mail": its own, empty attachment; typed text, then Escape.
  open_without_message '^PEC MAIL$' ctrl+shift+p "$main" 648
  composer="$opened"
  file="$(field_text "$composer" 300 $((cbar + 468)))"
  [ -z "$file" ] || [ "$file" = "nothing copied" ] || fail "the new certified mail holds the attachment '$file'"
  click_in "$composer" 400 $((cbar + 300))
  xdotool type --delay 30 "Gruss aus dem Test"
  settle "the typing of line 78"
  xdotool key --clearmodifiers Escape
  question="$(wait_window '^Mail$')" || fail "Escape after typing did not ask before the text was lost"
  press_in "$question" Escape   # "Nein"
  wait_gone '^Mail$' || fail "Escape did not answer the question"
  [ -n "$(find_window '^PEC MAIL$')" ] || fail "'Nein' closed the composer"
  body="$(field_text "$composer" 400 $((cbar + 300)))"
  [[ "$body" == *"Gruss aus dem Test"* ]] || fail "'Nein' lost the typed text: '$body'"
  xdotool key --clearmodifiers End
  xdotool key --clearmodifiers Escape
  question="$(wait_window '^Mail$')" || fail "the second Escape did not ask"
  press_in "$question" Return   # "Nein", the default
  wait_gone '^Mail$' || fail "Return did not answer the question"
  [ -n "$(find_window '^PEC MAIL$')" ] || fail "Return discarded the typed mail"
  body="$(field_text "$composer" 400 $((cbar + 300)))"
  [[ "$body" == *"Gruss aus dem Test"* ]] || fail "Return lost the typed text: '$body'"
  xdotool key --clearmodifiers End
  xdotool key --clearmodifiers Escape
  question="$(wait_window '^Mail$')" || fail "the third Escape did not ask"
  press_in "$question" alt+j   # "&Ja"
  wait_gone '^PEC MAIL$' || fail "'Ja' did not close the certified composer"

  # "Neues Mail": empty, and Escape closes it at once.
  open_without_message '^Mail$' ctrl+b "$main" 642
  composer="$opened"
  file="$(field_text "$composer" 300 $((cbar + 522)))"
  [ -z "$file" ] || [ "$file" = "nothing copied" ] || fail "the new mail holds the attachment '$file'"
  click_in "$composer" 400 $((cbar + 300))
  xdotool key --clearmodifiers Escape
  wait_gone '^Mail$' || fail "Escape did not close the untouched composer"
  [ -z "$(message_box)" ] || fail "closing the untouched composer asked something"

  # "Kunden - Personen", "Suchen": a letter finds Anna Berger, Escape
  # empties the field, a second Escape closes the search.
  click_in "$main" 100 $((menubar + 40 + 25 * 11 + 12))
  settle "the click of line 127"
  click_in "$main" 266 40
  search="$(wait_window '^Suche$')" || fail "'Suchen' did not open the client search"
  settle "the window 'Suche' was shown"
  xdotool type --delay 60 "A"
  settle "the typing of line 132"
  press_in "$search" Escape
  settle "line 134"
  [ -n "$(find_window '^Suche$')" ] || fail "the first Escape closed the search instead of emptying its field"
  press_in "$search" Escape
  wait_gone '^Suche$' || fail "Escape in the empty search field did not close the search"

  # The certified mailbox ("PEC Mail abrufen"): Escape closes it (the
  # connection to the unused port fails, and says so, first). Then the
  # ordinary mailbox ("Mails lesen", Ctrl+L).
  for mailbox in "ctrl+shift+w|^ZOV PEC Mail$" "ctrl+l|^ZOV Mail$"; do
    keys="${mailbox%%|*}" title="${mailbox#*|}"
    press_in "$main" "$keys"
    # No password anywhere: its prompt is cancelled; what the mailbox says
    # (before it shows, and after) is answered.
    box=""
    end=$((SECONDS + wait_seconds))
    while :; do
      prompt="$(find_window '^Passwort für Mail eingeben$')" || true
      [ -n "$prompt" ] && press_in "$prompt" Escape
      told=""
      if told="$(message_box)"; then press_in "$told" Return; fi
      [ -z "$box" ] && box="$(find_window "$title")" || true
      # The mailbox shown and the program done with it: nothing more to answer.
      if [ -n "$box" ] && [ -z "$prompt" ] && [ -z "$told" ]; then
        settle "the mailbox $title was shown"
        [ -z "$(find_window '^Passwort für Mail eingeben$')" ] && ! message_box >/dev/null && break
      fi
      [ "$SECONDS" -ge "$end" ] && break
      sleep 0.1
    done
    [ -n "$box" ] || fail "$keys did not open the mailbox $title"
    [ "$title" = '^ZOV Mail$' ] && break
    press_in "$box" Escape
    wait_gone "$title" || fail "Escape did not close the mailbox $title"
  done
  # Ctrl+Q in the ordinary mailbox ends the program, the main window behind
  # it too.
  press_in "$box" ctrl+q
  poll program_ended || fail "Ctrl+Q in the mailbox did not end the program"
  wait "$pid" || fail "the program ended with an error status after Ctrl+Q in the mailbox"
  pid=""
  left="$(find "$TMPDIR" -maxdepth 1 -name 'zov-mail-*' 2>/dev/null)"
  [ -z "$left" ] || fail "the program's end left its mail folder: $(find "$TMPDIR"/zov-mail-* | tr '\n' ' ')"

  # Ctrl+Q in "Neues Mail" with nothing typed ends the program at once.
  start_program_and_find_menu_bar "the second start showed no main window"
  open_without_message '^Mail$' ctrl+b "$main" 642
  composer="$opened"
  click_in "$composer" 400 $((cbar + 300))
  press_in "$composer" ctrl+q
  poll program_ended || fail "Ctrl+Q in the untouched composer did not end the program"
  wait "$pid" || fail "the program ended with an error status after Ctrl+Q in the composer"
  pid=""

  # A line pasted with Ctrl+V counts as typed: Escape asks, Alt+J ("Ja")
  # closes the composer.
  start_program_and_find_menu_bar "the third start showed no main window"
  open_without_message '^PEC MAIL$' ctrl+shift+p "$main" 648
  composer="$opened"
  click_in "$composer" 400 $((cbar + 300))
  printf 'Eingefuegt' | xclip -selection clipboard -i >/dev/null 2>&1
  xdotool key --clearmodifiers ctrl+v
  settle "the paste into the certified composer"
  xdotool key --clearmodifiers Escape
  question="$(wait_window '^Mail$')" || fail "Escape after a paste did not ask before the text was lost"
  press_in "$question" alt+j   # "&Ja"
  wait_gone '^PEC MAIL$' || fail "'Ja' did not close the composer with the pasted line"

  # Ctrl+Q in "Neu PEC Mail" with a line typed asks first: "Nein" keeps the
  # program and the line; the next Ctrl+Q and Alt+J ("Ja") end it.
  open_without_message '^PEC MAIL$' ctrl+shift+p "$main" 648
  composer="$opened"
  click_in "$composer" 400 $((cbar + 300))
  xdotool type --delay 30 "Bis morgen"
  settle "the typed line before Ctrl+Q"
  press_in "$composer" ctrl+q
  question="$(wait_window '^Mail$')" || fail "Ctrl+Q after typing did not ask before the text was lost"
  press_in "$question" Escape   # "Nein"
  wait_gone '^Mail$' || fail "Escape did not answer the question at Ctrl+Q"
  settle "'Nein' at Ctrl+Q"
  [ -n "$(find_window '^PEC MAIL$')" ] || fail "'Nein' at Ctrl+Q closed the composer"
  [ -n "$(find_window '^ZOV - ')" ] || fail "'Nein' at Ctrl+Q closed the main window"
  body="$(field_text "$composer" 400 $((cbar + 300)))"
  [[ "$body" == *"Bis morgen"* ]] || fail "'Nein' at Ctrl+Q lost the typed text: '$body'"
  xdotool key --clearmodifiers End
  press_in "$composer" ctrl+q
  question="$(wait_window '^Mail$')" || fail "the second Ctrl+Q did not ask"
  press_in "$question" alt+j   # "&Ja"
  poll program_ended || fail "'Ja' at Ctrl+Q did not end the program"
  wait "$pid" || fail "the program ended with an error status after 'Ja' at Ctrl+Q"
  pid=""
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xclip sqlite3
use_temporary_home
export work
under_xvfb "$ZOV" --inside-x
echo "without a keyring 'PEC MAIL' opened without a word about server data, closed with 'Abbrechen'; new mails started with no attachment; Escape asked before typed text was lost (Return kept it) and closed the composers, both mailboxes and the client search; Ctrl+Q in a mailbox and in a composer ended the program, asking first where text was typed or pasted ('Nein' kept it running with the text), with real clicks and keys under Xvfb"
