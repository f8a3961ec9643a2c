#!/usr/bin/env bash
# A paid document is locked against deletion, in the real program under a
# real X server (Xvfb, no window manager) with real clicks and keys
# (xdotool): after a first start that creates the database, an invoice with
# one row is put in with the sqlite3 shell; on the next start the invoice is
# opened from the record list, a click ticks "Bezahlt/Dokument sperren"
# (stored at once, the record list's row shows its paid tick at once, and
# loses it at once when the box is un-ticked), and "Dokument löschen" answered with OK is refused with a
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
# "Datenbank exportieren" into a folder whose "ZOVDB.rsd" is a named pipe is
# refused after "Überschreiben?" (the pipe stays, nothing hidden beside it);
# into the same folder with a link there to an older export elsewhere it
# writes that export, the link staying, and says "kopiert!".
# Last, "Datenbank importieren" refuses a copy left with its version table
# alone and a named pipe (never opened), each with a message and nothing
# changed, then takes in a copy made before (its firm renamed): after its
# message that the program must start again, the program ends by itself
# with status 0, on the imported database, the one before kept in "Backup".
# Each step is checked with the sqlite3 shell and stat. Positions are the
# window's own; the content starts below the menu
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
  # Two that are refused: a copy left with its version table alone (and a
  # table of another program's), and a named pipe.
  sqlite3 "$db" ".backup '$HOME/Leer.rsd'" && sqlite3 "$HOME/Leer.rsd" "$(sqlite3 "$HOME/Leer.rsd" \
    "SELECT group_concat('DROP TABLE ' || name, '; ') FROM sqlite_master WHERE type = 'table' AND name <> 'Database'");
    CREATE TABLE Kunden(ID INTEGER PRIMARY KEY, Name TEXT);" || fail "the database without tables could not be made"
  [ "$(sqlite3 "$HOME/Leer.rsd" "SELECT group_concat(name) FROM sqlite_master WHERE type = 'table'")" = "Database,Kunden" ] \
    || fail "the database without tables still has some"
  mkfifo "$HOME/Pipe.rsd"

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
  # The record list's paid mark, a green tick (46, 139, 34) on the row,
  # follows the box at once.
  ticks() { colour_count "$main" 46 139 34; }
  wait_ticks() {  # $1: more (gt) or as many (eq) as before; $2: after what
    local n
    for _ in $(rounds 0.2); do n="$(ticks)"; [ "$n" "-$1" "$unpaid" ] && return 0; sleep 0.2; done
    fail "the record list's paid mark did not follow $2 ($n green pixels, $unpaid unpaid)"
  }
  unpaid="$(ticks)"
  click_in "$main" 1166 $((bar + 636))      # "Bezahlt/Dokument sperren"
  settle "the click of line 35"
  paid="$(sqlite3 "$db" "SELECT Bezahlt FROM Docs WHERE ID = 1")"
  [ "$paid" = "1" ] || fail "ticking the box did not lock the invoice: Bezahlt '$paid'"
  wait_ticks gt "the ticked box"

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
  wait_ticks eq "the un-ticked box"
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

  # The questions are answered with "Ja" (Alt+J); the next may follow at
  # once.
  hidden() { ! viewable "$1"; }
  answer_yes() {
    local box
    box="$(wait_message_box)" || fail "$1"
    press_in "$box" alt+j
    poll hidden "$box" || fail "Alt+J did not close the question ($1)"
  }

  # "Datenbank exportieren" (Ablage, above "Datenbank importieren") into the
  # folder "Stick", typed into the folder dialog; "Überschreiben?" since a
  # "ZOVDB.rsd" stands there; then the message (its size in `told_size`).
  export_to_stick() {
    local told
    menu_item "" Up Up Up Return
    wait_window '^Datenbank nach \.\.\. exportieren$' >/dev/null || fail "no folder dialog for the export ($1)"
    settle "the folder dialog was shown"
    press_in "$(find_window '^Datenbank nach')" ctrl+a
    xdotool type --delay 20 "$HOME/Stick"
    xdotool key Return
    wait_gone '^Datenbank nach' || fail "Return did not take the folder ($1)"
    # The dialog's list of completions (an untitled window too) goes with it.
    settle "the folder was chosen ($1)"
    answer_yes "no 'Überschreiben?' ($1)"
    told="$(wait_message_box)" || fail "no message after the export ($1)"
    told_size="$(xwininfo -id "$told" | awk '/^ +Width:/{w=$2} /^ +Height:/{h=$2} END{print w "x" h}')"
    press_in "$told" Return
    poll hidden "$told" || fail "Return did not close the message after the export ($1)"
  }
  mkdir -p "$HOME/Stick" "$HOME/Disk"
  mkfifo "$HOME/Stick/ZOVDB.rsd"
  export_to_stick "onto a pipe"
  refused_size="$told_size"
  [ "$(stat -c %F "$HOME/Stick/ZOVDB.rsd")" = "fifo" ] || fail "the export replaced the pipe by a $(stat -c %F "$HOME/Stick/ZOVDB.rsd")"
  [ "$(ls -A "$HOME/Stick")" = "ZOVDB.rsd" ] || fail "the refused export left: $(ls -A "$HOME/Stick")"
  rm "$HOME/Stick/ZOVDB.rsd"
  # An older export on another disk, reached through a link.
  sqlite3 "$db" ".backup '$HOME/Disk/ZOVDB.rsd'" && sqlite3 "$HOME/Disk/ZOVDB.rsd" "UPDATE Firma SET Firma = 'Vorige'" \
    || fail "the older export could not be made"
  ln -s "$HOME/Disk/ZOVDB.rsd" "$HOME/Stick/ZOVDB.rsd"
  export_to_stick "through a link"
  [ "$(stat -c %F "$HOME/Stick/ZOVDB.rsd")" = "symbolic link" ] || fail "the export replaced the link by a $(stat -c %F "$HOME/Stick/ZOVDB.rsd")"
  exported="$(sqlite3 "$HOME/Disk/ZOVDB.rsd" "PRAGMA integrity_check; SELECT Firma FROM Firma")"
  [ "$exported" = "$(printf 'ok\n%s' "$(sqlite3 "$db" "SELECT Firma FROM Firma")")" ] ||
    fail "the export at the link's end is not the database: '$exported'"
  [ "$(ls -A "$HOME/Stick")" = "ZOVDB.rsd" ] && [ "$(ls -A "$HOME/Disk")" = "ZOVDB.rsd" ] ||
    fail "the export left: $(ls -A "$HOME/Stick" "$HOME/Disk")"
  echo "message sizes: refused $refused_size, copied $told_size"
  [ "$refused_size" != "$told_size" ] || fail "the refused export showed the same message as the copy"

  choose_for_import() {  # $1 the file, $2 what it is
    menu_item "" Up Up Return
    answer_yes "'Datenbank importieren' gave no first warning ($2)"
    answer_yes "no second warning ($2)"
    wait_window '^Bitte die Datebank wählen' >/dev/null || fail "no file dialog for the import ($2)"
    settle "the file dialog was shown ($2)"
    xdotool type --delay 20 "$1"
    xdotool key Return
    wait_gone '^Bitte die Datebank wählen' || fail "Return did not take the file ($2)"
    # The dialog's list of completions (an untitled window too) goes with it.
    settle "the file was chosen ($2)"
  }
  # A file that is no ZOV database, and a named pipe (which nothing may
  # open: the program would wait on it for ever), are each refused with a
  # message right after the file dialog - not the last question: Alt+J, its
  # "Ja", leaves the box - and nothing changes: the database file is the
  # same (stat), no backup is made, the pipe is still one, never opened.
  files="$(stat -c '%i %s %Y' "$db")"
  watch_fifo "$HOME/Pipe.rsd"
  for refused in "$HOME/Leer.rsd|a database with its version table alone" "$HOME/Pipe.rsd|a named pipe"; do
    what="${refused#*|}"
    choose_for_import "${refused%%|*}" "$what"
    box="$(wait_message_box)" || fail "no message after choosing $what"
    press_in "$box" alt+j
    settle "Alt+J in the box about $what"
    viewable "$box" || fail "the box after choosing $what was a question, answered with Ja"
    press_in "$box" Return
    poll hidden "$box" || fail "Return did not close the message about $what"
    settle "the message about $what was answered"
    kill -0 "$pid" 2>/dev/null || fail "the program ended after refusing $what"
    [ "$(stat -c '%i %s %Y' "$db")" = "$files" ] || fail "the database file changed after refusing $what"
    [ ! -e "$HOME/ZOV/Backup" ] || fail "a backup was made for $what"
    [ "$(sqlite3 "$db" "SELECT Firma FROM Firma")" != "Importiert" ] || fail "the database changed after refusing $what"
  done
  ! fifo_opened || fail "the import opened the named pipe"
  [ "$(stat -c %F "$HOME/Pipe.rsd")" = fifo ] || fail "the named pipe is no longer one"

  choose_for_import "$HOME/Import.rsd" "a ZOV database"
  answer_yes "no last question"
  told="$(wait_message_box)" || fail "no message after the import"
  press_in "$told" Return
  program_ends "Return to 'Datenbank importiert!'" "after the import"
  firm="$(sqlite3 "$db" "SELECT Firma FROM Firma")"
  [ "$firm" = "Importiert" ] || fail "the imported database is not in place: firm '$firm'"
  kept="$(sqlite3 "$(ls "$HOME"/ZOV/Backup/ZOVDB-*.rsd)" "SELECT count(*) || '|' || ifnull(group_concat(Doctyp), '') FROM Docs")"
  [ "$kept" = "1|Angebot" ] || fail "the database before the import was not kept in the backup folder: '$kept'"
  exit 0
fi

need_tools xdotool sqlite3 xwininfo xwd python3 xclip
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "a new document refused as 'Datenbank belegt' while another program holds the database, a row refused so committed by the next Return once it is free (booked once), a row refused when left stored when the document is left, an offer proposed no number while it is held and numbered 1 once it is free; a locked invoice (its paid tick in the record list at once) refused on delete with a message, unlocked with a click (the tick gone at once) and deleted; a database export refused onto a named pipe and written through a link; a database without the program's tables and a named pipe refused for the import, nothing changed; a database imported, after which the program ends; with real clicks and keys under Xvfb"
