#!/usr/bin/env bash
# The user tables page in the real program under a real X server (Xvfb, no
# window manager), driven with real clicks and keys (xdotool): the section
# "Tabellen" is chosen in the section list, the cash book "Kassa" in the
# record list, the month menu of the page's header bar is opened and
# dismissed with Escape, then "Neue Spalte" in the page's bottom bar asks for
# a name in the input window ("Eingabe"): a name that is no plain SQL name is
# refused there, a plain one typed with Return becomes a new column of the
# table. Then the current month of the cash book is typed into the grid
# (Return sums and moves on), saved with the toolbar's "Tabelle speichern"
# and exported through the bottom bar's "Als Excel Tabelle exportieren" and
# the save dialog. A cell typed before "Neue Spalte" is asked about first
# (Nein drops it), and one typed after the name window was cancelled is
# still asked about on leaving. Today's cash typed over is left unsaved: Ctrl+Q asks
# "Änderungen speichern?", Escape (Abbrechen) stays and stores nothing, the
# next Ctrl+Q and Return (Ja) store it and end the program. The table is
# read back with the sqlite3 shell after the program has ended, the
# exported file as written.
#
# The bars are found in the X window tree (QT_USE_NATIVE_WINDOWS: one native
# window per control) by their place and size in the view panel's window.
# The program mode 9972 (preference "Zovart") lists the section "Tabellen".
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  db="$HOME/ZOV/ZOVDB.rsd"
  [ -f "$db" ] || fail "no database after the first start"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # "Tabellen" is row 8 of the section list (rows 25 high from 40 below the
  # content's top); the record list's first row (60 high) is the cash book.
  click_in "$main" 100 $((menubar + 40 + 25 * 8 + 12))
  bar=""
  for _ in $(rounds 0.2); do bar="$(panel_child '^[0-9]+x46\+0\+0$' || true)"; [ -n "$bar" ] && break; sleep 0.2; done
  [ -n "$bar" ] || fail "the section 'Tabellen' did not show the tables page"
  click_in "$main" $((235 + 100)) $((menubar + 40 + 30))

  # The header bar's month button (the second, after the year's) opens its
  # menu; Escape dismisses it and the program goes on.
  xdotool mousemove --window "$bar" 330 23 click 1
  settle "the click of line 44"
  xdotool key Escape
  settle "the keys Escape"
  kill -0 "$pid" 2>/dev/null || fail "the program ended after the month menu was dismissed"

  # "Neue Spalte", the first button of the bottom bar.
  bottom="$(panel_child '^[0-9]+x39\+0\+[0-9]+$')" || fail "the tables page's bottom bar was not found"
  xdotool mousemove --window "$bottom" 40 20 click 1
  input="$(wait_window '^Eingabe$')" || fail "'Neue Spalte' did not ask for a name"
  # A name that is no plain SQL name is refused and the window stays.
  press_in "$input" T r i n k g e l d quotedbl semicolon Return
  box="$(wait_window 'Name nicht erlaubt')" || fail "a name with a quote and a semicolon was not refused"
  press_in "$box" Return
  wait_gone 'Name nicht erlaubt' || fail "the refusal was not closed"
  [ -n "$(find_window '^Eingabe$')" ] || fail "the input window closed after a refused name"
  press_in "$input" ctrl+a T r i n k g e l d Return
  wait_gone '^Eingabe$' || fail "Return did not take the column name"
  settle "the window 'Eingabe' closed"

  # A month of the cash book typed, summed, saved and exported. The grid
  # shows the current month (not stored yet: one row per day) with today's
  # first cell open for typing; Return sums and moves to the next cell.
  press_in "$main" 1 2 Return 7 Return 3 Return
  settle "line 67"
  # "Tabelle speichern" in the toolbar stores every day of the month.
  click_in "$main" 617 39
  settle "the click of line 70"
  # "Als Excel Tabelle exportieren", the bottom bar's third button, asks for
  # the file; its name typed with Return writes it.
  bottom="$(panel_child '^[0-9]+x39\+0\+[0-9]+$')" || fail "the tables page's bottom bar was not found"
  xdotool mousemove --window "$bottom" 215 20 click 1
  save="$(wait_window '^(Save As|Speichern unter)$')" || save=""  # Qt's title, in the session's language
  [ -n "$save" ] || fail "'Als Excel Tabelle exportieren' asked for no file"
  export_file="$HOME/Kassa-export.xls"
  press_in "$save" ctrl+a
  xdotool type --delay 20 "$export_file"
  xdotool key Return
  for _ in $(rounds 0.1); do [ -f "$export_file" ] && break; sleep 0.1; done
  [ -f "$export_file" ] || fail "the export was not written"

  # A cell typed (the first day's cash, 20 below the headings at the
  # grid's top left), then "Neue Spalte": the question comes before the
  # name is asked for; "Nein" (Tab from "Ja", then space) drops the cell,
  # and the name window left with Escape keeps the table as it is. A cell
  # typed next is still asked about when the page is left for another
  # section; "Nein" there too. Nothing typed here is stored.
  first_cash() { sqlite3 "$db" "SELECT coalesce(Cassa, '') FROM Kassa WHERE Jahr = '$(date +%Y)' AND Monat = '$(date +%m)' ORDER BY ID LIMIT 1"; }
  before="$(first_cash)"
  columns() { sqlite3 "$db" "SELECT count(*) FROM pragma_table_info('Kassa')"; }
  had="$(columns)"
  click_in "$main" 625 $((menubar + 147))
  press_in "$main" 9 Return
  settle "the first day's cash typed"
  xdotool mousemove --window "$bottom" 40 20 click 1
  question="$(wait_window 'nderungen speichern')" || fail "'Neue Spalte' with a typed cell did not ask 'Änderungen speichern?'"
  no_window '^Eingabe$' || fail "'Neue Spalte' asked for the name before the question was answered"
  press_in "$question" Tab space
  wait_gone 'nderungen speichern' || fail "Nein did not close the question of 'Neue Spalte'"
  input="$(wait_window '^Eingabe$')" || fail "'Neue Spalte' did not ask for a name after Nein"
  press_in "$input" Escape
  wait_gone '^Eingabe$' || fail "Escape did not close the name window"
  click_in "$main" 625 $((menubar + 147))
  press_in "$main" 8 Return
  settle "the first day's cash typed again"
  click_in "$main" 100 $((menubar + 40 + 25 * 1 + 12))
  question="$(wait_window 'nderungen speichern')" || fail "a cell typed after the cancelled 'Neue Spalte' was left without the question"
  press_in "$question" Tab space
  wait_gone 'nderungen speichern' || fail "Nein did not close the question on leaving the table"
  settle "another section chosen after Nein"
  [ "$(first_cash)" = "$before" ] || fail "a cell answered with Nein was stored: '$(first_cash)', not '$before'"
  [ "$(columns)" = "$had" ] || fail "the cancelled 'Neue Spalte' changed the table's columns"

  # Today's cash typed over and left unsaved: another section and the
  # tables again, the cash book chosen again, show the saved month with
  # today's first cell open. Ctrl+Q asks "Änderungen speichern?"; Escape
  # (Abbrechen) keeps the program and the entry, the next Ctrl+Q and Return
  # (Ja) store it and end the program.
  click_in "$main" 100 $((menubar + 40 + 25 * 1 + 12))
  settle "another section chosen"
  click_in "$main" 100 $((menubar + 40 + 25 * 8 + 12))
  settle "the tables chosen again"
  click_in "$main" $((235 + 100)) $((menubar + 40 + 30))
  settle "the cash book chosen again"
  press_in "$main" End BackSpace BackSpace BackSpace 4 comma 0 0 Return
  settle "today's cash typed over"
  press_in "$main" ctrl+q
  question="$(wait_window 'nderungen speichern')" || fail "Ctrl+Q with a typed cell did not ask 'Änderungen speichern?'"
  press_in "$question" Escape
  wait_gone 'nderungen speichern' || fail "Escape did not close the question"
  kill -0 "$pid" 2>/dev/null || fail "Abbrechen at Ctrl+Q ended the program"
  cash="$(sqlite3 "$db" "SELECT Cassa FROM Kassa WHERE Jahr = '$(date +%Y)' AND Monat = '$(date +%m)'
                         ORDER BY ID LIMIT 1 OFFSET $(($(date +%-d) - 1))")"
  [ "$cash" = 12 ] || fail "Abbrechen stored the typed cell: '$cash'"
  press_in "$main" ctrl+q
  question="$(wait_window 'nderungen speichern')" || fail "the second Ctrl+Q did not ask 'Änderungen speichern?'"
  press_in "$question" Return
  program_ends "Ja at Ctrl+Q" "after the typed cell"
  column="$(sqlite3 "$db" "SELECT count(*) FROM pragma_table_info('Kassa') WHERE name = 'Trinkgeld'")"
  [ "$column" = 1 ] || fail "the column Trinkgeld is not in Kassa: '$column'"
  odd="$(sqlite3 "$db" "SELECT count(*) FROM pragma_table_info('Kassa') WHERE name LIKE 'Trinkgeld%' AND name <> 'Trinkgeld'")"
  [ "$odd" = 0 ] || fail "a refused name reached the table"
  docs="$(sqlite3 "$db" "SELECT count(*) FROM sqlite_master WHERE name = 'Docs'")"
  [ "$docs" = 1 ] || fail "the program's tables were touched"

  # Every day of this month is stored; today's row holds 4,00 and 7 (cash,
  # typed over and stored by the question's Ja, and tip), tomorrow's cash 3.
  year="$(date +%Y)" month="$(date +%m)" day="$(date +%-d)"
  days="$(date -d "$year-$month-01 +1 month -1 day" +%-d)"
  stored="$(sqlite3 "$db" "SELECT count(*) FROM Kassa WHERE Jahr = '$year' AND Monat = '$month'")"
  [ "$stored" = "$days" ] || fail "the month was not saved day by day: $stored rows for $days days"
  typed="$(sqlite3 "$db" "SELECT group_concat(coalesce(Cassa, '') || '/' || coalesce(Trinkgeld, ''), ' ')
                          FROM (SELECT Cassa, Trinkgeld FROM Kassa WHERE Jahr = '$year' AND Monat = '$month'
                                ORDER BY ID LIMIT 2 OFFSET $((day - 1)))")"
  [ "$typed" = "4,00/7 3/" ] || fail "the typed cells were not stored: '$typed'"
  # (The second save, Ja's, wrote the stored month whole: a day not typed
  # holds the empty text.)
  empty="$(sqlite3 "$db" "SELECT count(*) FROM Kassa WHERE Jahr = '$year' AND Monat = '$month' AND coalesce(Cassa, '') = ''")"
  [ "$empty" = $((days - 2)) ] || fail "days not typed hold values: $empty empty of $days"
  # The export: the headings from the date on, a line per day and the sums
  # (today 19, tomorrow 3, the cash column 15, the tip column 7, all 22),
  # each cell followed by a Tab, each line ended by a carriage return alone.
  lines="$(tr -cd '\r' <"$export_file" | wc -c)"
  [ "$lines" = $((days + 2)) ] || fail "the export has $lines lines, not $((days + 2))"
  [ "$(tr -cd '\n' <"$export_file" | wc -c)" = 0 ] || fail "the export holds a line feed"
  heading="$(tr '\r' '\n' <"$export_file" | head -1)"
  [ "$heading" = $'Datum\tCassa\tTrinkgeld\tSumme\t' ] || fail "the export's headings: '$heading'"
  sums="$(tr '\r' '\n' <"$export_file" | tail -1 | tr ',' '.')"
  [ "$sums" = $'Summen\t15.00\t7.00\t22.00\t' ] || fail "the export's sums: '$sums'"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo perl sqlite3
use_temporary_home
under_xvfb "$ZOV" --first-start
set_program_mode 9972
under_xvfb "$ZOV" --inside-x
echo "the tables page's month menu dismissed, a new column named in the input window, a cash book month typed, summed, saved and exported, a cell typed over asked about at Ctrl+Q (Abbrechen stayed, Ja stored it) with real keys under Xvfb, found in the database and the file"
