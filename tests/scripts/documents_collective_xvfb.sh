#!/usr/bin/env bash
# The collective invoice in the real program under a real X server (Xvfb,
# no window manager), driven with real clicks and keys (xdotool), on a fresh
# database under de_DE.UTF-8 holding the client "Anna Berger" and her two
# delivery notes of this month (numbered 1 and 2, record IDs 3 and 4; rows
# at 10 % and 22 %), put in with the sqlite3 shell. In the section
# "--> Rechnung" the client is chosen (both notes listed, chosen: the list
# shows their rows in the selection colour) and "Erzeuge Rechnung für
# ausgewählten Kunden" makes invoice 1: its totals and VAT split are stored
# at once (read with the sqlite3 shell before the invoice is ever shown),
# and the notes are listed again as invoiced, not chosen (the selection
# colour goes). "Alles auswählen" and the button again ask first, and
# Return (the answer offered: no) makes nothing; "Alle Lieferscheine in
# Rechnungen umwandeln" asks too, Return leaves the invoiced notes out and
# the message says no invoice was made. The notes keep their stored data.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

invoices() { sqlite3 "$db" "SELECT count(*) FROM Docs WHERE Doctyp = 'Rechnung'"; }

if [ "${2:-}" = "--inside-x" ]; then
  first_start_and_quit
  sqlite3 "$db" "$(anna_bergers_delivery_notes_sql)" || fail "the delivery notes could not be put in"
  notes_before="$(sqlite3 "$db" "SELECT group_concat(ID || Nummer || forinvoice || monat || totale) FROM Docs")"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # "--> Rechnung", row 9 of the section list in the default mode; then the
  # client, the first row of the record list.
  click_in "$main" 100 $((menubar + 40 + 25 * 9 + 12))
  create="$(wait_panel_child '^343x29\+[0-9]+\+213$')" || fail "the section '--> Rechnung' showed no page"
  all="$(panel_child '^343x30\+[0-9]+\+309$')" || fail "the button for every client was not found"
  # "Alles auswählen" left of "Alles abwählen", both 122 x 19.
  t="$(tree)"
  selectall="$(children_like "$t" "$(view_panel "$t")" '^122x19\+[0-9]+\+143$' | while read -r id; do
    xwininfo -id "$id" | awk -v id="$id" '/Absolute upper-left X:/ { print $4, id }'; done | sort -n | head -1 |
    cut -d' ' -f2)"
  [ -n "$selectall" ] || fail "'Alles auswählen' was not found"
  panel_child '\+20\+170$' >/dev/null || fail "the notes' list was not found"
  click_in "$main" $((235 + 100)) $((menubar + 40 + 30))
  wait_notes_selection '[ "$n" -gt 2000 ]' "the client's two notes listed and chosen"
  chosen="$n"

  # One invoice from both: totals and split stored as it is made.
  xdotool mousemove --window "$create" 100 15 click 1
  wait_query "SELECT count(*) FROM Docentries WHERE RefID = (SELECT ID FROM Docs WHERE Doctyp = 'Rechnung')" 3
  made="$(sqlite3 "$db" "SELECT Nummer || '|' || grundbetrag1 || '|' || ivasatz1 || '|' || summe1 || '|' ||
    grundbetrag2 || '|' || ivasatz2 || '|' || summe2 || '|' || Gesamtbetrag || '|' || totale
    FROM Docs WHERE Doctyp = 'Rechnung'")"
  echo "invoice: $made"
  [ "$made" = "1|135,80|10|149,38|8,00|22|9,76|143,80|159,14" ] \
    || fail "the new collective invoice does not hold its totals and VAT split: '$made'"
  # Listed again, the notes are invoiced and not chosen.
  wait_notes_selection '[ "$n" -ge 0 ] && [ "$n" -lt $((chosen / 10)) ]' "the invoiced notes listed without selection"

  # Both chosen again: asked first, Return says no.
  xdotool mousemove --window "$selectall" 50 9 click 1
  wait_notes_selection '[ "$n" -ge $((chosen * 9 / 10)) ]' "'Alles auswählen' to choose both notes"
  xdotool mousemove --window "$create" 100 15 click 1
  ask="$(wait_window '^Achtung!$')" || fail "making an invoice of invoiced notes asked nothing"
  press_in "$ask" Return
  wait_gone '^Achtung!$' || fail "Return did not answer the question"

  # Every client: asked, Return leaves the invoiced notes out, and the
  # message says that nothing was made.
  xdotool mousemove --window "$all" 100 15 click 1
  ask="$(wait_window '^Achtung!$')" || fail "'Alle Lieferscheine in Rechnungen umwandeln' asked nothing"
  [ "$(invoices)" = 1 ] || fail "no was answered, and yet another invoice was made: $(invoices) invoices"
  press_in "$ask" Return
  wait_gone '^Achtung!$' || fail "Return did not answer the question of the run over every client"
  answer_message_box "the run over every client said nothing when it made no invoice"
  [ "$(invoices)" = 1 ] || fail "the run over every client invoiced the notes again: $(invoices) invoices"
  [ "$(sqlite3 "$db" "SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'")" = 1 ] || fail "a number was used up"
  notes_after="$(sqlite3 "$db" "SELECT group_concat(ID || Nummer || forinvoice || monat || totale) FROM Docs
    WHERE Doctyp = 'Lieferschein'")"
  [ "$notes_after" = "$notes_before" ] || fail "the notes changed: '$notes_before' -> '$notes_after'"
  quit_with_ctrl_q "after the collective invoice"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd sqlite3 python3
use_temporary_home
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --inside-x
echo "two delivery notes made into one collective invoice with its totals stored at once, then listed as invoiced and refused by default when invoiced again, for the client and for every client, with real clicks and keys under Xvfb"
