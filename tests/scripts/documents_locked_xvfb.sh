#!/usr/bin/env bash
# A paid document is locked against deletion, in the real program under a
# real X server (Xvfb, no window manager) with real clicks and keys
# (xdotool): after a first start that creates the database, an invoice with
# one row is put in with the sqlite3 shell; on the next start the invoice is
# opened from the record list, a click ticks "Bezahlt/Dokument sperren"
# (stored at once), and "Dokument löschen" answered with OK is refused with a
# message saying to unlock it first: the invoice, its row and its lock stay.
# A click on the ticked box and OK to the lock question unlock it, and the
# same delete then removes invoice and row. Each step is checked with the sqlite3 shell. Positions are the window's
# own; the content starts below the menu bar.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  first_start_with_invoice

  start_program
  # The menu bar's height: the window's height less the content's 700.
  bar=$(( $(xwininfo -id "$main" | awk '/^ +Height:/{print $2}') - 700 ))
  [ "$bar" -ge 0 ] && [ "$bar" -lt 60 ] || fail "unexpected window height (menu bar $bar)"

  # The plain message boxes and the questions of the program.
  answer() {  # $1 title pattern, $2 key
    local box
    box="$(wait_window "$1")" || fail "no window '$1'"
    press_in "$box" "$2"
    wait_gone "$1" || fail "'$1' stayed after $2"
  }

  click_in "$main" 260 $((bar + 51))        # the invoice's row in the record list
  settle "the click of line 33"
  click_in "$main" 1166 $((bar + 636))      # "Bezahlt/Dokument sperren"
  settle "the click of line 35"
  paid="$(sqlite3 "$db" "SELECT Bezahlt FROM Docs WHERE ID = 1")"
  [ "$paid" = "1" ] || fail "ticking the box did not lock the invoice: Bezahlt '$paid'"

  click_in "$main" 721 $((bar + 15))        # "Dokument löschen"
  answer '^Achtung! Löschvorgang$' Return
  answer '^Dokument gesperrt!$' Return
  left="$(sqlite3 "$db" "SELECT (SELECT count(*) FROM Docs) || '|' || (SELECT count(*) FROM Docentries)")"
  [ "$left" = "1|1" ] || fail "the locked invoice was deleted: '$left'"

  # The invoice is still listed and still locked.
  paid="$(sqlite3 "$db" "SELECT Bezahlt FROM Docs WHERE ID = 1")"
  [ "$paid" = "1" ] || fail "the refused delete changed the lock: Bezahlt '$paid'"

  # A click on the ticked box asks the lock question; its OK unlocks the
  # invoice, and the same delete then removes it and its row.
  click_in "$main" 1166 $((bar + 636))
  answer '^Achtung!$' Return
  settle "the question was answered"
  paid="$(sqlite3 "$db" "SELECT Bezahlt FROM Docs WHERE ID = 1")"
  [ "$paid" = "0" ] || fail "the lock question's OK did not unlock the invoice: Bezahlt '$paid'"
  click_in "$main" 721 $((bar + 15))
  answer '^Achtung! Löschvorgang$' Return
  # The plain message "Doc. ID: 1 wurde gelöscht!".
  answer_message_box "no message after deleting"
  left="$(sqlite3 "$db" "SELECT (SELECT count(*) FROM Docs) || '|' || (SELECT count(*) FROM Docentries)")"
  [ "$left" = "0|0" ] || fail "the unlocked invoice was not deleted: '$left'"
  xdotool mousemove --window "$main" 20 40
  quit_with_ctrl_q "after deleting"
  exit 0
fi

need_tools xdotool sqlite3 xwininfo
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "a locked invoice refused on delete with a message, unlocked with a click and deleted, with real clicks and keys under Xvfb"
