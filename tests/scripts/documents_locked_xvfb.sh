#!/usr/bin/env bash
# A paid document is locked against deletion, in the real program under a
# real X server (Xvfb, no window manager) with real clicks and keys
# (xdotool): after a first start that creates the database, an invoice with
# one row is put in with the sqlite3 shell; on the next start the invoice is
# opened from the record list, a click ticks "Bezahlt/Dokument sperren"
# (stored at once), and "Dokument löschen" answered with OK is refused with a
# message saying to unlock it first: the invoice, its row and its lock stay.
# A click on the ticked box and OK to the lock question unlock it, and the
# same delete then removes invoice and row. Before that, while another
# program holds the database past the five-second wait, OK in the dialog of
# "Neues Dokument" says "Datenbank belegt" (never a raw database error) and
# stores nothing, and so does the invoice's row changed and committed with
# Return; once the other program has let go, the next Return commits the
# row and books its change of stock once. Changed again and left with a
# click while it is held, the row is told as busy once and stored when the
# document is left once the database is free. Held again, the dialog of "Neues
# Dokument" proposes no number for an offer whose number cannot be read;
# its OK once the database is free gives the offer the real number.
# Last, "Datenbank importieren" takes in a copy made
# before (its firm renamed): after its message that the program must start
# again, the program ends by itself with status 0, on the imported database,
# the one before kept in "Backup". Each step is checked with the sqlite3
# shell. Positions are the window's own; the content starts below the menu
# bar.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  # The row's article "Muttern" (ID 1) has 97 in stock: 100 less the row's 3.
  first_start_with_invoice "UPDATE Docentries SET ArtikelID = '1' WHERE ID = 1;
    INSERT INTO Artikel (ID, Artikel, Preis, Preismit, Mwst, Lager, NoLager) VALUES (1, 'Muttern', '1', '1.22', '22', '97', 0);"
  # The database to import at the end: this one as it is now, its firm renamed.
  sqlite3 "$db" ".backup '$HOME/Import.rsd'" && sqlite3 "$HOME/Import.rsd" "UPDATE Firma SET Firma = 'Importiert'" \
    || fail "the database to import could not be made"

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

  # Another program holding the database: a write begun and kept open past
  # the program's five-second wait.
  hold_database() {
    coproc holder { python3 -c 'import sqlite3, sys
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute("BEGIN IMMEDIATE")
print("held", flush=True)
sys.stdin.read()' "$db"; }
    read -r -t 30 held <&"${holder[0]}" && [ "$held" = held ] || fail "the other program did not take the database"
  }
  let_go() {
    kill "$holder_PID"
    wait "$holder_PID" 2>/dev/null || true
  }
  busy_box() {  # $1: what came before
    local box
    box="$(wait_window '^Datenbank belegt$')" || fail "no 'Datenbank belegt' after $1"
    no_window '^Fehler$' || fail "a raw database error after $1"
    press_in "$box" Return
    wait_gone '^Datenbank belegt$' || fail "Return did not close 'Datenbank belegt' after $1"
  }

  # The open invoice's row changed (Muttern 3 -> 5) while the database is
  # held: Return through to the rate is told as "Datenbank belegt" and
  # stores nothing; once the other program has let go, the next Return
  # commits the row, and the stock (97 with the row's 3 booked) moves by the
  # change once.
  row_and_stock="SELECT Menge || '|' || (SELECT Lager FROM Artikel WHERE ID = 1) FROM Docentries WHERE ID = 1"
  click_in "$main" 260 $((bar + 51))        # the invoice's row in the record list
  hold_database
  click_in "$main" 937 $((bar + 280))       # its row's quantity, opened with its text selected
  xdotool type --delay 50 "5"
  xdotool key Return Return Return Return   # quantity, price, discount, the rate commits
  busy_box "the row's commit"
  settle "the box after the row's commit was answered"
  [ "$(sqlite3 "$db" "$row_and_stock")" = "3|97" ] || fail "the refused row left something: '$(sqlite3 "$db" "$row_and_stock")'"
  let_go
  press_in "$main" Return                   # the same row committed again
  wait_for_sql "$row_and_stock" '^5[.,]00\|95$' "Return after 'Datenbank belegt' committed the row, its change booked once"
  settle "the row was committed"
  no_window '^Datenbank belegt$' || fail "the row's commit after the other program let go was told as busy"

  # Changed again (5 -> 7) and left with a click below it in the rows list
  # while the database is held: one "Datenbank belegt", nothing stored, the
  # row still to be stored; once the other program has let go, leaving the
  # document (another section) stores it, booked once.
  hold_database
  click_in "$main" 937 $((bar + 280))       # the row's quantity
  xdotool type --delay 50 "7"
  click_in "$main" 700 $((bar + 420))       # below the row, in the rows list
  busy_box "the row left with a click"
  settle "the box after the row was left was answered"
  no_window '^Datenbank belegt$' || fail "the row left with a click was told as busy twice"
  [[ "$(sqlite3 "$db" "$row_and_stock")" =~ ^5[.,]00\|95$ ]] || fail "the refused leaving left something: '$(sqlite3 "$db" "$row_and_stock")'"
  let_go
  click_in "$main" 60 $((bar + 177))        # the section "Angebot": the document left
  wait_for_sql "$row_and_stock" '^7[.,]00\|93$' "leaving the document stored the row refused when it was left, its change booked once"
  settle "the section 'Angebot' was chosen"
  no_window '^Datenbank belegt$' || fail "the row's commit on leaving the document was told as busy"
  click_in "$main" 60 $((bar + 102))        # back to the section "Rechnung"
  settle "the section 'Rechnung' was chosen"

  # Held again: OK in the dialog of "Neues Dokument" is told as "Datenbank
  # belegt" (never a raw "Database Error"), and nothing is stored.
  hold_database
  click_in "$main" 515 $((bar + 15))        # "Neues Dokument"
  dialog="$(wait_window '^Neues Dokument erstellen')" || fail "'Neues Dokument' opened no dialog while the database was held"
  settle "the window 'Neues Dokument erstellen' was shown"
  click_in "$dialog" 796 478                # OK
  busy_box "OK in the new-document dialog"
  wait_gone '^Neues Dokument erstellen' || fail "the refused new document kept its dialog"
  settle "the box was answered"
  let_go
  stored="$(sqlite3 "$db" "SELECT (SELECT count(*) FROM Docs) || '|' || (SELECT Nummer FROM Nr WHERE Doc = 'Rechnung')")"
  [ "$stored" = "1|5" ] || fail "a refused new document left something: '$stored'"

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
  settle "the message was answered"

  # An offer begun while the database is held: its number cannot be read
  # (its numbering row would have to be made), so after "Datenbank belegt"
  # the dialog opens proposing none (not "2026/0"); its OK once the other
  # program has let go gives the offer its real number, the first.
  click_in "$main" 60 $((bar + 177))        # the section "Angebot"
  hold_database
  click_in "$main" 515 $((bar + 15))        # "Neues Dokument"
  busy_box "'Neues Dokument' looked up the offer's number"
  dialog="$(wait_window '^Neues Dokument erstellen')" || fail "'Neues Dokument' opened no dialog after 'Datenbank belegt'"
  settle "the window 'Neues Dokument erstellen' was shown again"
  number="$(field_text "$dialog" 711 93)"
  [ "$number" = "nothing copied" ] || fail "the dialog proposed the number '$number' though none could be read"
  let_go
  click_in "$dialog" 796 478                # OK
  wait_gone '^Neues Dokument erstellen' || fail "OK did not close the new-document dialog once the database was free"
  settle "the offer was made"
  no_window '^Datenbank belegt$' || fail "the offer made once the database was free was told as busy"
  offer="$(sqlite3 "$db" "SELECT group_concat(Nummer || '|' || Doctyp) FROM Docs")"
  [ "$offer" = "$(script_date %Y)/1|Angebot" ] || fail "the offer did not get its real number: '$offer'"

  # "Datenbank importieren" (Ablage, above its last item): two warnings, the
  # file, the last question; after the message that the program must start
  # again, it ends as a quit does, on the imported database. The questions
  # are answered with "Ja" (Alt+J); the next may follow at once.
  hidden() { ! viewable "$1"; }
  answer_yes() {
    local box
    box="$(wait_message_box)" || fail "$1"
    press_in "$box" alt+j
    poll hidden "$box" || fail "Alt+J did not close the question ($1)"
  }
  menu_item "" Up Up Return
  answer_yes "'Datenbank importieren' gave no first warning"
  answer_yes "no second warning"
  wait_window '^Bitte die Datebank wählen' >/dev/null || fail "no file dialog for the import"
  settle "the file dialog was shown"
  xdotool type --delay 20 "$HOME/Import.rsd"
  xdotool key Return
  wait_gone '^Bitte die Datebank wählen' || fail "Return did not take the file"
  # The dialog's list of completions (an untitled window too) goes with it.
  settle "the file was chosen"
  answer_yes "no last question"
  told="$(wait_message_box)" || fail "no message after the import"
  press_in "$told" Return
  poll program_ended || fail "the program stayed open after 'Datenbank importiert!'"
  rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "the program ended with status $rc after the import"
  firm="$(sqlite3 "$db" "SELECT Firma FROM Firma")"
  [ "$firm" = "Importiert" ] || fail "the imported database is not in place: firm '$firm'"
  kept="$(sqlite3 "$(ls "$HOME"/ZOV/Backup/ZOVDB-*.rsd)" "SELECT count(*) || '|' || ifnull(group_concat(Doctyp), '') FROM Docs")"
  [ "$kept" = "1|Angebot" ] || fail "the database before the import was not kept in the backup folder: '$kept'"
  exit 0
fi

need_tools xdotool sqlite3 xwininfo python3 xclip
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "a new document refused as 'Datenbank belegt' while another program holds the database, a row refused so committed by the next Return once it is free (booked once), a row refused when left stored when the document is left, an offer proposed no number while it is held and numbered 1 once it is free; a locked invoice refused on delete with a message, unlocked with a click and deleted; a database imported, after which the program ends; with real clicks and keys under Xvfb"
